/*
 * Stores one mask per layer, in which a set bit means the two layers collide, and clears bits from
 * the project's settings.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"

namespace ink::physics {

namespace {
bool ValidLayer(int l) { return l >= 0 && l < Layers::kCount; }
}  // namespace

bool LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    // A bad a is named first; b is named only when a is valid.
    Log::Warning("IgnoreLayerCollision: no layer " + std::to_string(ValidLayer(a) ? b : a) + " (layers are 0 to 31)");
    return false;
  }
  // Both masks are written to stay symmetric: ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of
  // mask 5.
  auto set = [ignore](std::uint32_t& mask, int bit) {
    if (ignore) mask &= ~(1u << bit);
    else mask |= 1u << bit;
  };
  set(masks_[static_cast<size_t>(a)], b);
  set(masks_[static_cast<size_t>(b)], a);
  return true;
}

bool LayerCollisionMatrix::Ignores(int a, int b) const {
  // Checked before the indexing and the shift; an unknown layer counts as not ignored.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (masks_[static_cast<size_t>(a)] & (1u << b)) == 0;
}

void LayerCollisionMatrix::ApplyProjectSettings(const Json& project) {
  if (!project.is_object() || !project.contains("ignoreLayerCollisions")) return;
  const Json& list = project["ignoreLayerCollisions"];
  if (!list.is_array()) {
    Log::Warning("project.json: \"ignoreLayerCollisions\" must be a list of [\"A\", \"B\"] pairs");
    return;
  }
  for (const Json& pair : list) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      Log::Warning("project.json: skipped \"ignoreLayerCollisions\" entry " + pair.dump());
      continue;
    }
    int a = Layers::NameToLayer(pair[0].get<std::string>());
    int b = Layers::NameToLayer(pair[1].get<std::string>());
    // A negative number means an unknown name; only this pair is dropped.
    if (a < 0 || b < 0) {
      Log::Warning("project.json: unknown layer in \"ignoreLayerCollisions\" entry " + pair.dump());
      continue;
    }
    SetIgnore(a, b, true);
  }
}

}  // namespace ink::physics
