// A box: held still while the player draws, it falls once the stroke is complete.
#pragma once

#include "engine/core/reflect.h"
#include "vocabulary/LevelContext.h"


class BoxController : public ink::Component {
  INK_COMPONENT(BoxController)

 public:
  ink::Ref<LevelContext> lvController;

  void Awake() override;

 private:
  Connection mStrokeDone;
};
