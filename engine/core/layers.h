// Up to 32 named layers (physics collision switches and masks use them).
#pragma once

#include <cstdint>
#include <string>

namespace ink::Layers {

constexpr int kCount = 32;
// -1 for an unknown name.
int NameToLayer(const std::string& name);
void SetName(int layer, const std::string& name);
// Restores the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the project's own come from assets/project.json "layers".
void Reset();

}  // namespace ink::Layers
