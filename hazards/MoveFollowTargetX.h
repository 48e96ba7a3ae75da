// A body that chases a target through its target joint once the stroke is complete
// (both coordinates, despite the name).
#pragma once

#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"

namespace ink {
class TargetJoint2D;
}

class MoveFollowTargetX : public ink::Component {
  INK_COMPONENT(MoveFollowTargetX)

 public:
  ink::Ref<ink::GameObject> target;
  ink::Ref<LevelContext> lvController;
  ink::Ref<ink::TargetJoint2D> targetJoint;

  void Awake() override;
  void Update() override;

 private:
  Connection strokeDone_;
};
