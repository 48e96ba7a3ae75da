/*
 * Answers questions about a contact through references resolved at each call, so the other side's
 * body and object come back null once its collider is gone, instead of being read through a stale
 * pointer.
 */
#include "engine/physics/collision2d.h"

#include "engine/physics/collider2d.h"

namespace ink {

Collision2D::Collision2D(Collider2D* other, Collider2D* own, Vec2 point_, Vec2 relativeVelocity_)
    : point(point_), relativeVelocity(relativeVelocity_), other_(other), own_(own) {}

Collider2D* Collision2D::collider() const { return other_.get(); }
Collider2D* Collision2D::otherCollider() const { return own_.get(); }

Rigidbody2D* Collision2D::rigidbody() const {
  Collider2D* c = other_.get();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision2D::gameObject() const {
  Collider2D* c = other_.get();
  return c ? c->gameObject() : nullptr;
}

}  // namespace ink
