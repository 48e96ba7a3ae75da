/*
 * Free functions that forward unchanged to the PhysicsWorld returned by PhysicsWorld::Get(), the
 * one belonging to the current engine, so callers need neither that class nor Box2D; no state is
 * kept here, and argument checks are left to the world.
 */
#include "engine/physics/physics2d.h"

#include "engine/physics/physics_world.h"

namespace ink::Physics2D {

Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask) {
  return PhysicsWorld::Get().OverlapPoint(point, layerMask);
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
  return PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to, std::uint32_t layerMask) {
  return PhysicsWorld::Get().LinecastAll(from, to, layerMask);
}

void IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }

bool GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }

}  // namespace ink::Physics2D
