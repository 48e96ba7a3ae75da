/*
 * Keeps one process-wide table of layer names, indexed by layer number and searched in order;
 * Reset clears the whole table, so names set earlier are lost.
 */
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
  // Unnamed slots hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = name;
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
