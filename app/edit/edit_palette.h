// What the editor can place: every object template a campaign level uses, each as the
// campaign writes it (the level fields it sets, its usual size), and the lists of the
// level that must name it (a dog is one of the level's players and of every black
// hole's dogs).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace app {

struct PaletteItem {
  std::string prefab;  // as in assets/prefabs/: "Dog", "Hive", "Bomb"...
  std::string label;   // what the palette shows
};

// In the palette's order.
const std::vector<PaletteItem>& Palette();

// The template entry of a new `prefab` named `name` at `at` (level units), or why not.
// `level` is the level it goes into: a chaser hunts its first dog, a black hole pulls
// every dog.
std::optional<std::string> NewEntry(const std::string& prefab, const std::string& name, ink::Vec2 at,
                                    const nlohmann::ordered_json& level, nlohmann::ordered_json& entry);

// Adds `name`, a new object made from `prefab`, to the level's lists that must name it.
void Register(const std::string& prefab, const std::string& name, nlohmann::ordered_json& level);

// The entry's component of `type`, or null.
nlohmann::ordered_json* ComponentOf(nlohmann::ordered_json& entry, const std::string& type);

// The template an entry copies without its "Prefabs/": "Dog"; empty for none.
std::string PrefabOf(const nlohmann::ordered_json& entry);

}  // namespace app
