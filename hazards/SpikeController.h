// A spike: it falls once the stroke is complete.
#pragma once

#include "engine/core/reflect.h"
#include "hazards/DrawCompleteHandler.h"

class LevelController;

class SpikeController : public ink::Component {
  INK_COMPONENT(SpikeController)

 public:
  ink::Ref<LevelController> lvController;

  void Awake() override;
  void OnDestroy() override { mHandler.Remove(); }

 private:
  DrawCompleteHandler mHandler;
};
