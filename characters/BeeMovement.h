// A bee: flies out of its hive to an assembly point, then a target joint pulls it at
// the dog; once close it circles among the dog's aiming points, re-aiming on arrival,
// once at 1.5 s of age and whenever it bumps into something.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"

namespace ink {
class Animator;
class Rigidbody2D;
class TargetJoint2D;
}  // namespace ink
class Player;

class BeeMovement : public ink::Component {
  INK_COMPONENT(BeeMovement)

 public:
  static constexpr float kCloseIn = 3.0f;      // distance to the dog that starts circling
  static constexpr float kArrive = 0.1f;       // distance at which an aiming point is reached
  static constexpr float kFirstReaim = 1.5f;   // seconds of age of the one-time re-aim
  static constexpr float kFlightOut = 0.5f;    // seconds of the scripted flight out

  float moveSpeed = 5;
  ink::Ref<ink::Animator> animator;
  std::string animationName = "bee";
  ink::Ref<ink::Rigidbody2D> rig;
  ink::Ref<ink::TargetJoint2D> targetJoint;
  ink::Ref<ink::GameObject> assemblyPoint;  // assembly point
  ink::Ref<ink::GameObject> targetDog;  // the dog attacked
  ink::Ref<Player> player;
  ink::Vec3 aimPoint{};
  bool isCompleteMoveTween = false;
  bool isForceToTarget = false;
  bool completeMoveCase = false;
  bool isHitSomething = false;
  float timeAlive = 0;

  void Init(ink::GameObject* lookAt1, LevelContext* level, ink::GameObject* lookAt2);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const ink::Collision2D& collision) override;

 private:
  void AimAtRandomPoint();
};
