/*
 * Pins the drawing tip where it touches an object tagged as the player: the collision handler
 * records the position and reports it to the controller, and Update then keeps putting the tip
 * back there.
 */
#include "drawing/HingeJointDrawing.h"

#include "engine/core/reflect.h"
#include "vocabulary/Tag.h"
#include "drawing/DrawingManager.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/target_joint2d.h"

INK_REGISTER(HingeJointDrawing)

void HingeJointDrawing::Reflect(ink::TypeBuilder<HingeJointDrawing>& t) {
  t.Field("drawingMgr", &HingeJointDrawing::drawingMgr);
}

void HingeJointDrawing::Awake() { isHit = false; }

void HingeJointDrawing::OnCollisionEnter2D(const ink::Collision2D& collision) {
  // The other side reads empty once its collider is gone.
  ink::GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag(Tag::PLAYER)) return;
  const ink::Vec3 own = transform().position();
  if (DrawingManager* dm = drawingMgr.get()) dm->SetCollisionPoint(own, other);
  isHit = true;
  hitPos = own.xy();
  // Ends the pull towards the finger, which would otherwise work against the pinned position.
  if (auto* joint = GetComponent<ink::TargetJoint2D>()) joint->SetEnabled(false);
}

void HingeJointDrawing::Update() {
  if (isHit) transform().SetPosition({hitPos.x, hitPos.y, 0});
}
