// A black hole: once the stroke is complete it pulls its dogs towards itself with a
// steady force every frame.
#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"

class Player;

class BlackHoleController : public ink::Component {
  INK_COMPONENT(BlackHoleController)

 public:
  static constexpr float kPull = 50.0f;  // force on each dog, per frame

  ink::Ref<LevelContext> lvController;
  std::vector<ink::Ref<Player>> dogs;
  bool suck = false;

  void Awake() override;
  void Update() override;

 private:
  Connection strokeDone_;
};
