// Pulls its object's Rigidbody2D towards a world target with a soft spring (Box2D's
// mouse joint against the world's ground body). On while the component is enabled and
// its object active.
#pragma once

#include "engine/core/math.h"
#include "engine/core/component_type.h"

namespace ink {

class PhysicsWorld;
namespace physics {
struct JointRecord;
}

class TargetJoint2D : public Component {
  INK_COMPONENT(TargetJoint2D)
 public:
  ~TargetJoint2D() override;

  Vec2 target;                     // world point the anchor is pulled to
  Vec2 anchor;                     // body-local point that is pulled
  float maxForce = 1000;           // newtons
  float frequency = 5;             // spring frequency, hertz
  float dampingRatio = 0.7f;       // 0 (no damping) .. 1 (critical)
  bool autoConfigureTarget = true; // on enable, target starts at the anchor's position

  void Awake() override;
  void OnEnable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  physics::JointRecord* record_ = nullptr;
};

}  // namespace ink
