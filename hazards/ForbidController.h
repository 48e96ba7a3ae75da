// A no-draw marker: its collider refuses strokes (through the level's no-draw tags)
// until the stroke is complete, then it disappears.
#pragma once

#include "engine/core/reflect.h"
#include "hazards/DrawCompleteHandler.h"

class LevelController;

class ForbidController : public ink::Component {
  INK_COMPONENT(ForbidController)

 public:
  ink::Ref<LevelController> lvController;

  void HideForbid();

  void Awake() override;
  void OnDestroy() override { mHandler.Remove(); }

 private:
  DrawCompleteHandler mHandler;
};
