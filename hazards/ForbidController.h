// A no-draw marker: its collider refuses strokes (through the level's no-draw tags)
// until the stroke is complete, then it disappears.
#pragma once

#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"


class ForbidController : public ink::Component {
  INK_COMPONENT(ForbidController)

 public:
  ink::Ref<LevelContext> lvController;

  void HideForbid();

  void Awake() override;

 private:
  Connection strokeDone_;
};
