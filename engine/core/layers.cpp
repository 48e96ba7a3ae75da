#include "engine/core/layers.h"

#include <array>

namespace ink::Layers {

namespace {
std::array<std::string, kCount>& Names() {
  static std::array<std::string, kCount> names;
  return names;
}
}  // namespace

int NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Names()[static_cast<size_t>(layer)];
}

void SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = name;
}

std::uint32_t GetMask(std::initializer_list<const char*> names) {
  std::uint32_t mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

void Reset() {
  Names() = {};
  SetName(0, "Default");
  SetName(1, "TransparentFX");
  SetName(2, "Ignore Raycast");
  SetName(4, "Water");
  SetName(5, "UI");
}

}  // namespace ink::Layers
