// Hazard tests play a level with one dog on the ground and the hazards given.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "drawing/PlayScene.h"

namespace hazard_test {

inline nlohmann::json Ground() {
  return {{"template", "Prefabs/Ground"}, {"name", "Ground"}, {"position", {0, -6.2}}, {"scale", {9, 2, 1}}};
}

// A copy of Prefabs/`prefab` named `name` at level position `at`, its `component`
// wired to the level controller (plus `fields`).
inline nlohmann::json Thing(const std::string& prefab, const std::string& name, ink::Vec2 at,
                            const std::string& component = "", nlohmann::json fields = nlohmann::json::object()) {
  nlohmann::json o = {{"template", "Prefabs/" + prefab}, {"name", name}, {"position", {at.x, at.y}}};
  if (!component.empty()) {
    fields["type"] = component;
    if (!fields.contains("lvController")) fields["lvController"] = ".";
    o["components"] = nlohmann::json::array({fields});
  }
  return o;
}

// Plays the level: the dog at (0, -4.65) on the ground, then `things`.
inline void Play(PlayScene& scene, nlohmann::json things, ink::Vec2 dog = {0, -4.65f}) {
  things.push_back(Ground());
  scene.PlayLevel(PlayScene::Level({dog}, things, {{"ExplosionFX", {{"template", "Prefabs/Explosion"}}}}));
}

}  // namespace hazard_test
