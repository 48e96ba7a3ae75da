/*
 * Enters a body into the physics world on Awake and takes it out on destruction. In between,
 * forces and moves are only noted in fields for the world, while SetPosition writes to the
 * transform at once.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/reflect.h"
#include "engine/physics/physics_world.h"

namespace ink {

INK_REGISTER(Rigidbody2D)
void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  t.Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass)
      .Field("centerOfMass", &Rigidbody2D::centerOfMass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("velocity", &Rigidbody2D::velocity)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity)
      .Field("drag", &Rigidbody2D::drag)
      .Field("angularDrag", &Rigidbody2D::angularDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Field("simulated", &Rigidbody2D::simulated);
}

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Remove(this);
}

void Rigidbody2D::Awake() { PhysicsWorld::Get().Add(this); }

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
  centerOfMass = local;
  centerChosen_ = true;
}

// Calls add up: (1, 0) and then (2, 0) leave (3, 0) pending.
void Rigidbody2D::AddForce(Vec2 force) { pendingForce_ += force; }

void Rigidbody2D::SetPosition(Vec2 worldPosition) {
  Vec3 p = transform().position();
  // z is carried over, since the 2D position has none to give.
  transform().SetPosition({worldPosition.x, worldPosition.y, p.z});
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  moveTarget_ = worldPosition;
  // A separate flag is needed because every target, (0, 0) included, is a valid one.
  movePending_ = true;
}

}  // namespace ink
