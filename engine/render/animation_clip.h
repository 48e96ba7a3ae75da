// Animation data: named states, each a clip of keyframed tracks on the nodes under an
// animated object. Loaded from "Anim/Bee" -> assets/anim/Bee.json (format in
// assets/art/README.md).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/render/sprite.h"

namespace ink {

enum class AnimatedProperty { Position, Rotation, Scale, Color, Sprite, Active };

struct AnimationKey {
  float time = 0;
  Vec3 vector{};  // position, scale; rotation in x (degrees)
  Color color{};
  std::shared_ptr<Sprite> sprite;
  bool active = true;
};

struct AnimationTrack {
  std::string path;  // child path from the animated object; "" for the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  bool hasZ = false;  // position / scale keys gave a z; otherwise the node keeps its own
  std::vector<AnimationKey> keys;  // sorted by time, at least one
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::vector<AnimationTrack> tracks;
};

class AnimatorController {
 public:
  std::string assetPath;
  std::string defaultState;
  std::map<std::string, AnimationClip> states;

  const AnimationClip* Find(const std::string& state) const;

  static std::shared_ptr<AnimatorController> LoadAsset(const std::string& path);
  // Null with `error` naming the state, track and field at fault.
  static std::shared_ptr<AnimatorController> FromJson(const Json& j, const std::string& name, std::string& error);
};

}  // namespace ink
