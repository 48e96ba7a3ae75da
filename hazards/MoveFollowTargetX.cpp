/*
 * Update feeds the target's world position to the target joint on every frame, even before the
 * stroke is done; the joint can move the body once the stroke callback has made it Dynamic.
 */
#include "hazards/MoveFollowTargetX.h"

#include "engine/core/reflect.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

INK_REGISTER(MoveFollowTargetX)

void MoveFollowTargetX::Reflect(ink::TypeBuilder<MoveFollowTargetX>& t) {
  t.Field("target", &MoveFollowTargetX::target).Field("lvController", &MoveFollowTargetX::lvController);
}

void MoveFollowTargetX::Awake() {
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](MoveFollowTargetX& m) {
    if (auto* rb = m.GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Dynamic;
  });
  // Looked up once; Update does nothing while the joint or target is missing.
  targetJoint = GetComponent<ink::TargetJoint2D>();
}

void MoveFollowTargetX::Update() {
  ink::GameObject* t = target.get();
  ink::TargetJoint2D* joint = targetJoint.get();
  if (t && joint) joint->target = t->transform.position().xy();
}
