// A Box2D body that follows its object's transform.
//
// Its fields are plain data: read and write them at any time. The physics world
// applies what changed before the next step and writes the simulated pose and
// velocities back after it. Colliders on this object and on its descendants (down to
// the next Rigidbody2D) hang on this body.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/component_type.h"

namespace ink {

class PhysicsWorld;
namespace physics {
struct BodyRecord;
}

enum class RigidbodyType2D : std::int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
  INK_COMPONENT(Rigidbody2D)
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  // switchable at any time
  float mass = 1;               // kg, exactly as set (never derived from the colliders)
  Vec2 centerOfMass;            // local; follows the colliders until it is written
  float gravityScale = 1;
  Vec2 velocity;                // world units per second
  float angularVelocity = 0;    // degrees per second
  float drag = 0;               // linear damping, 1/s
  float angularDrag = 0.05f;    // angular damping, 1/s
  bool freezeRotation = false;
  bool simulated = true;        // false takes the body out of the world

  void SetMass(float kg) { mass = kg; }
  // Marks the centre as chosen, even when it equals the computed one.
  void SetCenterOfMass(Vec2 local);
  void SetVelocity(Vec2 v) { velocity = v; }
  // A continuous force (newtons) at the centre of mass during the next step.
  void AddForce(Vec2 force);
  // Teleports the object (and the body before the next step).
  void SetPosition(Vec2 worldPosition);
  // Moves the body to `worldPosition` over the next step, sweeping through contacts.
  void MovePosition(Vec2 worldPosition);

  void Awake() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  physics::BodyRecord* record_ = nullptr;
  Vec2 pendingForce_;
  bool centerChosen_ = false;
  bool movePending_ = false;
  Vec2 moveTarget_;
};

}  // namespace ink

INK_ENUM_NAMES(ink::RigidbodyType2D, "Dynamic", "Kinematic", "Static")
