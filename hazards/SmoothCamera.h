// Keeps a target horizontally centred with a damped follow, the view held at a fixed
// height. It sits on the camera it moves.
#pragma once

#include "engine/core/math.h"
#include "engine/core/component_type.h"

class SmoothCamera : public ink::Component {
  INK_COMPONENT(SmoothCamera)

 public:
  float dampTime = 0.15f;  // seconds
  ink::Vec3 velocity{};    // smoothing state
  ink::Ref<ink::GameObject> target;
  float fixedY = 0;  // world height the view centres on

  void Update() override;

  // One critically damped spring step from `current` towards `goal` over `dt` seconds.
  static ink::Vec3 SmoothDamp(ink::Vec3 current, ink::Vec3 goal, ink::Vec3& velocity, float smoothTime, float dt);
};
