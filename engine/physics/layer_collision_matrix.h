// Which of the 32 layers collide with which. Symmetric; everything collides at first.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/layers.h"
#include "engine/core/component_type.h"

namespace ink::physics {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { masks_.fill(~0u); }
  // False (and nothing changes) for a layer outside 0..31.
  bool SetIgnore(int a, int b, bool ignore);
  bool Ignores(int a, int b) const;
  bool Collide(int a, int b) const { return !Ignores(a, b); }
  // Applies the project's "ignoreLayerCollisions": [["A", "B"], ...]; unknown names
  // and malformed entries are skipped with one warning each.
  void ApplyProjectSettings(const Json& project);

 private:
  std::array<std::uint32_t, Layers::kCount> masks_{};
};

}  // namespace ink::physics
