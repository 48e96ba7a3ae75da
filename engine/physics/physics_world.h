// The Box2D world of one engine, and the bridge between it and the scene.
//
// Every fixed step (Phase::PhysicsStep, after the per-physics-step calls):
//   1. push: bodies, shapes and joints are created, rebuilt, enabled or disabled to
//      match their components; moved transforms teleport their bodies; changed
//      fields (type, mass, velocity, layer, trigger, material...) reach Box2D;
//   2. b2World::Step(fixedDeltaTime, 8, 3);
//   3. pull: moving bodies write their pose and velocities back (this write does not
//      count as a move for the next push);
//   4. contact and trigger callbacks queued during the step are delivered.
// Nothing is created or destroyed inside b2World::Step: the contact listener only
// records, so callbacks may change bodies freely.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/layer_collision_matrix.h"

class b2World;
class b2Body;

namespace ink {

class Rigidbody2D;
class Collider2D;
class TargetJoint2D;

namespace physics {
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;
class WorldCallbacks;
}  // namespace physics

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  // The current engine's world (made on first use).
  static PhysicsWorld& Get();

  // One fixed step of `dt` seconds: push, step, pull, callbacks.
  void Step(float dt);
  // The push alone: brings Box2D up to date with the scene now. Queries call it.
  void Sync();

  Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask);
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask);
  std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to, std::uint32_t layerMask);
  bool ColliderContains(const Collider2D& collider, Vec2 point);

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const { return layers_.Ignores(a, b); }

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  // The underlying Box2D world (benchmarks and diagnostics). Do not create or destroy
  // its bodies directly.
  b2World& box2d() { return *world_; }
  // Fixtures currently in the world, over all bodies.
  int fixtureCount() const;
  // Whether the body has a Box2D body now (it may have none past the body cap, or
  // before the first step).
  bool HasBody(const Rigidbody2D& rb) const;
  // Wall-clock seconds spent inside b2World::Step since the world was made: what the
  // engine costs on top of Box2D is a frame's time less this.
  double box2dStepSeconds() const { return box2dStepSeconds_; }

  // The Rigidbody2D the collider hangs on as the push last found it, while neither the
  // hierarchy nor the bodies have changed since (`known`); null for its own static body.
  Rigidbody2D* KnownBodyOf(const Collider2D& c, bool& known) const;

  // Component registration (from Awake and destructors).
  void Add(Rigidbody2D* rb);
  void Remove(Rigidbody2D* rb);
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Add(TargetJoint2D* j);
  void Remove(TargetJoint2D* j);

 private:
  friend class physics::WorldCallbacks;

  void SyncBody(physics::BodyRecord& r);
  void SyncCollider(physics::ColliderRecord& r);
  void SyncJoint(physics::JointRecord& r);
  void ApplyMass(physics::BodyRecord& r);
  void Pull();
  void PushPose(physics::BodyRecord& r, const Transform& t);
  b2Body* CreateBody(physics::BodyRecord& r, const Transform& t, int type);
  void DestroyBody(physics::BodyRecord& r);
  void BuildFixtures(physics::ColliderRecord& r);
  void DestroyFixtures(physics::ColliderRecord& r);
  void RefilterAll();
  void FilterFixtures(physics::ColliderRecord& r);

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<physics::WorldCallbacks> callbacks_;
  b2Body* ground_ = nullptr;
  physics::LayerCollisionMatrix layers_;
  std::vector<std::unique_ptr<physics::BodyRecord>> bodies_;
  std::vector<std::unique_ptr<physics::ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<physics::JointRecord>> joints_;
  std::vector<std::pair<int, physics::BodyRecord*>> pullOrder_;  // kept to reuse its storage each step
  std::uint64_t attachEpoch_ = 1;  // bumped when a Rigidbody2D comes or goes
  bool inStep_ = false;
  float lastDt_ = 0.02f;
  double box2dStepSeconds_ = 0;
  int fixtures_ = 0;             // live Box2D fixtures, against kMaxFixtures
  bool reportedBodyCap_ = false;  // each cap is reported once per world
  bool reportedFixtureCap_ = false;
};

}  // namespace ink
