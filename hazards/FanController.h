// A fan: once the stroke is complete it blows gusts and pushes the drawn body and its
// listed bodies with a steady force every frame.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "vocabulary/LevelContext.h"

namespace ink {
class Rigidbody2D;
}

class FanController : public ink::Component {
  INK_COMPONENT(FanController)

 public:
  static constexpr float kGustRise = 5.0f;     // local y the gust picture rises to
  static constexpr float kGustTime = 0.7f;     // seconds per gust
  static constexpr float kFadeStep = 0.05f;    // seconds per fade step

  std::vector<ink::Ref<ink::Rigidbody2D>> playerRigLst;
  ink::Ref<LevelContext> lvController;
  ink::Vec2 force{};  // added every frame
  ink::Ref<ink::GameObject> wind;  // the gust picture
  bool isDrawComplete = false;

  void Awake() override;
  void Update() override;

 private:
  void GustLoop();
  ink::Routine IE_Fade();
  ink::RoutineId fade_ = 0;
  Connection strokeDone_;
};
