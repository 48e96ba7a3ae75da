// A spike: it falls once the stroke is complete.
#pragma once

#include "engine/core/reflect.h"
#include "vocabulary/LevelContext.h"


class SpikeController : public ink::Component {
  INK_COMPONENT(SpikeController)

 public:
  ink::Ref<LevelContext> lvController;

  void Awake() override;

 private:
  Connection mStrokeDone;
};
