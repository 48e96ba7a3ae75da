/*
 * Ties a collider to the physics world, from joining in Awake to removal on destruction.
 */
#include "engine/physics/collider2d.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace ink {

std::uint64_t NextShapeRevision() {
  static std::uint64_t last = 0;
  // The first number is 1, since revision 0 means "compare the key".
  return ++last;
}

Collider2D::~Collider2D() {
  if (world_) world_->Remove(this);
}

void Collider2D::Awake() { PhysicsWorld::Get().Add(this); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!gameObject()) return nullptr;
  bool known = false;
  Rigidbody2D* rb = world_ ? world_->KnownBodyOf(*this, known) : nullptr;
  // A null body with `known` set is an answer too, so it skips the search.
  return known ? rb : gameObject()->GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  return world_ && world_->ColliderContains(*this, worldPoint);
}

}  // namespace ink
