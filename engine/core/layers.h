// Up to 32 named layers (physics collision switches and masks use them).
#pragma once

#include <cstdint>
#include <string>

namespace ink::Layers {

constexpr int kCount = 32;
// -1 for an unknown name.
int NameToLayer(const std::string& name);
const std::string& LayerToName(int layer);
void SetName(int layer, const std::string& name);
// Mask of the named layers; unknown names are skipped.
std::uint32_t GetMask(std::initializer_list<const char*> names);
// Restores the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the project's own come from assets/project.json "layers".
void Reset();

}  // namespace ink::Layers
