/*
 * Enters the joint into the physics world on Awake, takes it out on destruction, and picks its
 * starting target when it is enabled.
 */
#include "engine/physics/target_joint2d.h"

#include "engine/core/reflect.h"
#include "engine/physics/physics_world.h"

namespace ink {

INK_REGISTER(TargetJoint2D)
void TargetJoint2D::Reflect(TypeBuilder<TargetJoint2D>& t) {
  t.Field("target", &TargetJoint2D::target)
      .Field("anchor", &TargetJoint2D::anchor)
      .Field("maxForce", &TargetJoint2D::maxForce)
      .Field("frequency", &TargetJoint2D::frequency)
      .Field("dampingRatio", &TargetJoint2D::dampingRatio)
      .Field("autoConfigureTarget", &TargetJoint2D::autoConfigureTarget);
}

TargetJoint2D::~TargetJoint2D() {
  if (world_) world_->Remove(this);
}

void TargetJoint2D::Awake() { PhysicsWorld::Get().Add(this); }

// While autoConfigureTarget is true, each enable overwrites a target set earlier. At position (2,
// 3) with no rotation, anchor (1, 0) gives target (3, 3).
void TargetJoint2D::OnEnable() {
  // Starting at the anchor's own position keeps a new joint from yanking its body.
  if (autoConfigureTarget) target = transform().position().xy() + Rotate(anchor, transform().rotation());
}

}  // namespace ink
