// Plays named states of an AnimatorController on its object and the nodes below it.
// A state begins on Play and advances each frame by deltaTime * speed; looping states
// wrap, others hold their last pose. Without a Play the default state starts.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/render/animation_clip.h"

namespace ink {

class SpriteRenderer;

class Animator : public Component {
  INK_COMPONENT(Animator)

 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;

  // Starts `state` from its beginning (playing the current state again lets it run on).
  // An unknown state leaves everything as it was, after one warning per name.
  void Play(const std::string& state);
  const std::string& currentState() const { return state_; }
  // Seconds into the current state (before wrapping).
  float stateTime() const { return time_; }
  bool isPlaying() const { return clip_ != nullptr; }

  void Update() override;

 private:
  const AnimationClip* Current();
  void Sample();
  GameObject* Target(size_t track);
  // The first SpriteRenderer on the track's target (kept while it lives), or null.
  SpriteRenderer* Renderer(size_t track);

  std::string state_;
  const AnimationClip* clip_ = nullptr;
  const AnimatorController* clipOwner_ = nullptr;  // the controller `clip_` belongs to
  float time_ = 0;
  std::vector<Ref<GameObject>> targets_;
  std::vector<Ref<SpriteRenderer>> renderers_;  // by track, beside targets_
  std::set<std::string> warned_;
};

}  // namespace ink
