// What contact callbacks and queries report.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ink {

class Collider2D;
class Rigidbody2D;

// One side's view of a contact: the other collider, and this side's own.
class Collision2D {
 public:
  Collision2D(Collider2D* other, Collider2D* own, Vec2 point, Vec2 relativeVelocity);

  Collider2D* collider() const;       // the other collider
  Collider2D* otherCollider() const;  // this side's collider
  Rigidbody2D* rigidbody() const;     // the other's body, or null
  GameObject* gameObject() const;     // the other collider's object

  Vec2 point;             // world point of first touch
  Vec2 relativeVelocity;  // the other's velocity minus this side's, at `point`

 private:
  Ref<Collider2D> other_;
  Ref<Collider2D> own_;
};

// A query result; `collider` is null for no hit. Good for the current call only.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // world units from the query's origin
  float fraction = 0;  // 0..1 along the cast segment
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace ink
