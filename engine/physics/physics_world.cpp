/*
 * Keeps a Box2D world in step with the engine's components. Each registered component gets a
 * record of what Box2D was last told; Sync compares the two and pushes the differences, Box2D
 * steps, Pull writes poses and velocities back, and contact events go out last. Sync's order
 * matters: bodies must exist before colliders put fixtures on them, masses need the finished
 * fixtures, and joint springs need the masses. Queries call Sync as well, so they see changes made
 * since the last step. Records point at each other with raw pointers, so a removal clears those
 * links before it frees a record.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

namespace ink {

namespace physics {

// What Box2D was last told about a body, to see what changed since.
struct BodyRecord {
  Rigidbody2D* rb = nullptr;  // null for a collider's own static body
  b2Body* body = nullptr;
  // The Transform version last pushed to or pulled from Box2D; while it matches, PushPose has
  // nothing to do.
  std::uint64_t syncedVersion = 0;
  bool fresh = true;  // every field still to be applied
  RigidbodyType2D type = RigidbodyType2D::Static;
  float mass = 1;
  Vec2 centerOfMass;
  // Once set it stays set, and ApplyMass stops replacing the component's centre with the computed
  // centroid.
  bool centerChosen = false;
  float gravityScale = 1, drag = 0, angularDrag = 0;
  bool freezeRotation = false;
  Vec2 velocity;
  float angularVelocity = 0;
  // Raised by changes of type, rotation lock, centre or fixtures; Sync clears it through ApplyMass
  // after all colliders are done, so several changes cost one computation.
  bool massDirty = true;
  bool restoreVelocity = false;  // a MovePosition borrowed the velocity for one step
  b2Vec2 velocityBeforeMove{0, 0};
  // Set once a sleeping body's final pose has been copied, so Pull can skip it until it wakes.
  bool asleepPulled = false;
  int depth = 0;                  // of the object in the hierarchy, pulled parents first
  std::uint64_t depthEpoch = 0;   // the hierarchy's epoch when `depth` was counted
  bool warnedPose = false;
  bool warnedMass = false;
};

struct ColliderRecord {
  Collider2D* collider = nullptr;
  BodyRecord* body = nullptr;             // the body the fixtures belong on
  std::unique_ptr<BodyRecord> ownBody;    // when no Rigidbody2D is up the hierarchy
  // Can differ from the body the record now names, after a re-parenting for instance. The mismatch
  // triggers a rebuild, and the old fixtures must be destroyed on this body.
  b2Body* fixturesOn = nullptr;           // where `fixtures` live now
  std::vector<b2Fixture*> fixtures;
  // The key holds the trigger flag, the offset and the shape's own numbers as the fixtures were
  // built from them. The scratch buffer takes the current ones for comparison and keeps its memory
  // between steps.
  std::vector<float> key, scratch;
  std::uint64_t keyRevision = 0;  // the collider's shape revision when `key` was taken
  ShapeMapping mapping;
  std::uint64_t syncedVersion = 0;
  std::uint64_t epoch = 0;           // attachEpoch_ when the body was looked up
  std::uint64_t hierarchyEpoch = 0;  // and the hierarchy's (a re-parenting may change it)
  int layer = 0;
  // Only compared with the current pointer, never dereferenced, so the material may be gone by
  // then.
  const PhysicsMaterial2D* material = nullptr;
  float friction = 0, bounciness = 0;
};

struct JointRecord {
  TargetJoint2D* joint = nullptr;
  BodyRecord* body = nullptr;
  b2MouseJoint* j = nullptr;
  Ref<Rigidbody2D> rb;        // the Rigidbody2D on the joint's object
  std::uint64_t rbEpoch = 0;  // attachEpoch_ when `rb` was looked up
  Vec2 target;
  float maxForce = 0, stiffness = 0, damping = 0;
  // What the spring was worked out from last: it costs a square root and a division.
  float springFrequency = -1, springDampingRatio = -1, springMass = -1;
  float springStiffness = 0, springDamping = 0;
  bool warnedNoBody = false;
};

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
// A layer outside 0 to 31 gets no bit, so it matches no query mask and the shift stays in range.
std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Counts the object itself: a root has depth 1, its child 2, and null gives 0.
int DepthOf(const GameObject* g) {
  int d = 0;
  for (; g; g = g->parentObject()) ++d;
  return d;
}

std::string NameOf(const Component& c) { return c.gameObject() ? "\"" + c.gameObject()->name + "\"" : "?"; }

template <class Record>
void EraseRecord(std::vector<std::unique_ptr<Record>>& records, const Record* r) {
  // The record must be in the list, since erasing at end() is undefined; callers make sure by
  // returning early when the component has no record. This frees the record.
  records.erase(std::find_if(records.begin(), records.end(), [r](const auto& p) { return p.get() == r; }));
}

// Keeps a value Box2D can take: finite and sane, else `fallback`; clamped below at `min`.
float Sanitize(float v, float fallback, float min = -kMaxCoordinate) {
  // NaN and infinity fail the test too. With fallback 0 and min 0, a drag of -3 is clamped to 0;
  // with fallback 1, a gravity scale of NaN becomes 1.
  if (!IsSane(v)) return fallback;
  return std::max(v, min);
}

}  // namespace

// Box2D's hooks: contacts are only recorded, never acted on, inside the step.
class WorldCallbacks : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit WorldCallbacks(PhysicsWorld& w) : world_(w) {}
  ContactLedger ledger;

  void BeginContact(b2Contact* c) override {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) return;
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    b2Body* ba = c->GetFixtureA()->GetBody();
    b2Body* bb = c->GetFixtureB()->GetBody();
    // Sensor contacts have no manifold points, so the midpoint between the two centres of mass
    // stands in as the contact point.
    b2Vec2 p = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    int n = c->GetManifold()->pointCount;
    if (n > 0) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      p.SetZero();
      for (int i = 0; i < n; ++i) p += wm.points[i];
      // With points the position is their average: (1, 0) and (3, 0) give (2, 0).
      p *= 1.0f / static_cast<float>(n);
    }
    // Velocity of b as seen from a, taken at the contact point so that spin counts as well.
    b2Vec2 rel = bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p);
    ledger.Touch(a, b, trigger, FromB2(p), FromB2(rel));
  }

  void EndContact(b2Contact* c) override {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    // Contacts also end outside the step, when fixtures are destroyed or a body is disabled; the
    // flag lets the ledger tell the two apart.
    if (a && b) ledger.Untouch(a, b, world_.inStep_);
  }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    // Without both records there is no layer to look up, so the pair may collide.
    if (!a || !b || !a->record_ || !b->record_) return true;
    return world_.layers_.Collide(a->record_->layer, b->record_->layer);
  }

  // Box2D calls this when destroying a body takes a joint with it, and the record must drop the
  // freed pointer. An explicit DestroyJoint does not come here, which is why its callers clear the
  // pointer themselves.
  void SayGoodbye(b2Joint* j) override {
    if (auto* r = reinterpret_cast<JointRecord*>(j->GetUserData().pointer)) r->j = nullptr;
  }
  // Likewise for fixtures that go down with their body; DestroyFixtures removes its own from the
  // record.
  void SayGoodbye(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    if (!c || !c->record_) return;
    auto& list = c->record_->fixtures;
    list.erase(std::remove(list.begin(), list.end(), f), list.end());
  }

 private:
  PhysicsWorld& world_;
};

}  // namespace physics

using namespace physics;

// ----- lifetime -----

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0, physics::kGravityY))),
      callbacks_(std::make_unique<physics::WorldCallbacks>(*this)) {
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  world_->SetDestructionListener(callbacks_.get());
  b2BodyDef ground;
  // A static body at the origin that serves as the fixed end of the mouse joints. It counts
  // towards kMaxBodies, leaving room for 999 others.
  ground_ = world_->CreateBody(&ground);
  layers_.ApplyProjectSettings(Resources::ProjectSettings());
  hook_ = engine_.AddHook(Phase::PhysicsStep, 0, [this] { Step(engine_.fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  // Unhooked first, so no step can run while the world is being taken apart.
  engine_.RemoveHook(hook_);
  // Components that outlive the world forget it; Box2D frees everything at once.
  for (auto& b : bodies_) {
    b->rb->world_ = nullptr;
    b->rb->record_ = nullptr;
  }
  for (auto& c : colliders_) {
    c->collider->world_ = nullptr;
    c->collider->record_ = nullptr;
  }
  for (auto& j : joints_) {
    j->joint->world_ = nullptr;
    j->joint->record_ = nullptr;
  }
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Service<PhysicsWorld>(); }

void PhysicsWorld::Add(Rigidbody2D* rb) {
  if (rb->record_) return;
  auto r = std::make_unique<BodyRecord>();
  r->rb = rb;
  rb->record_ = r.get();
  rb->world_ = this;
  bodies_.push_back(std::move(r));
  // Makes colliders and joints look up their body again at the next sync, as this one may now be
  // the nearest.
  ++attachEpoch_;
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
  BodyRecord* r = rb->record_;
  if (!r) return;
  // Joints and fixtures go before the body, while their pointers are still valid. The cleared
  // links keep the other records from reaching the erased one; colliders find a new body at the
  // next sync.
  for (auto& j : joints_)
    if (j->body == r) {
      if (j->j) world_->DestroyJoint(j->j);
      j->j = nullptr;
      j->body = nullptr;
    }
  for (auto& c : colliders_)
    if (c->body == r) {
      DestroyFixtures(*c);
      c->body = nullptr;
    }
  DestroyBody(*r);
  rb->record_ = nullptr;
  rb->world_ = nullptr;
  EraseRecord(bodies_, r);
  ++attachEpoch_;
}

void PhysicsWorld::Add(Collider2D* c) {
  if (c->record_) return;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = c;
  c->record_ = r.get();
  c->world_ = this;
  colliders_.push_back(std::move(r));
}

void PhysicsWorld::Remove(Collider2D* c) {
  ColliderRecord* r = c->record_;
  if (!r) return;
  DestroyFixtures(*r);
  // Only after the fixtures, because DestroyFixtures still needs the body they live on.
  if (r->ownBody) DestroyBody(*r->ownBody);
  c->record_ = nullptr;
  c->world_ = nullptr;
  EraseRecord(colliders_, r);
}

void PhysicsWorld::Add(TargetJoint2D* j) {
  if (j->record_) return;
  auto r = std::make_unique<JointRecord>();
  r->joint = j;
  j->record_ = r.get();
  j->world_ = this;
  joints_.push_back(std::move(r));
}

void PhysicsWorld::Remove(TargetJoint2D* j) {
  JointRecord* r = j->record_;
  if (!r) return;
  if (r->j) world_->DestroyJoint(r->j);
  j->record_ = nullptr;
  j->world_ = nullptr;
  EraseRecord(joints_, r);
}

// ----- the step -----

void PhysicsWorld::Step(float dt) {
  // Written negated so that NaN is refused as well. A locked world means the call came from inside
  // a Box2D callback.
  if (!(dt > 0) || world_->IsLocked()) return;
  // Must be set before Sync, where SyncBody divides by it to turn a pending move into a velocity.
  lastDt_ = dt;
  Sync();
  inStep_ = true;
  const auto begin = std::chrono::steady_clock::now();
  world_->Step(dt, physics::kVelocityIterations, physics::kPositionIterations);
  box2dStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  inStep_ = false;
  Pull();
  callbacks_->ledger.SettleQuietPairs();
  // Sent after Pull, with the world unlocked, so handlers run against components that already hold
  // the new poses.
  physics::DeliverContactEvents(callbacks_->ledger.TakeEvents());
}

void PhysicsWorld::Sync() {
  // Box2D does not allow bodies or fixtures to change during its step, so a query made then works
  // on the state as it is.
  if (world_->IsLocked()) return;
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyRecord& b = *bodies_[i];
    // Comparing the mass here catches a plain write to the field, which raises no flag.
    if (b.body && (b.massDirty || b.rb->mass != b.mass)) ApplyMass(b);
  }
  for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(*joints_[i]);
}

// Returns null for an unusable pose or a full world. The record then stays without a body and the
// next sync tries again, but each message is logged only once.
b2Body* PhysicsWorld::CreateBody(BodyRecord& r, const Transform& t, int type) {
  Vec2 p = t.position().xy();
  float angle = t.rotation() * kDeg2Rad;
  if (!IsSane(p) || !IsSane(angle)) {
    if (!r.warnedPose) Log::Warning("Physics: " + t.gameObject()->name + " has no usable position; it gets no body");
    r.warnedPose = true;
    return nullptr;
  }
  if (world_->GetBodyCount() >= kMaxBodies) {
    if (!reportedBodyCap_)
      Log::Error("Physics: the world holds " + std::to_string(kMaxBodies) + " bodies, the most it takes; " +
                 t.gameObject()->name + " and any more get none");
    reportedBodyCap_ = true;
    return nullptr;
  }
  b2BodyDef d;
  d.type = static_cast<b2BodyType>(type);
  d.position = ToB2(p);
  d.angle = angle;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.body = world_->CreateBody(&d);
  // The body starts at the transform's pose, so there is nothing left to push; the two flags below
  // make the next sync apply all the other fields.
  r.syncedVersion = t.version();
  r.fresh = true;
  r.massDirty = true;
  return r.body;
}

void PhysicsWorld::DestroyBody(BodyRecord& r) {
  if (!r.body) return;
  world_->DestroyBody(r.body);
  r.body = nullptr;
}

void PhysicsWorld::PushPose(BodyRecord& r, const Transform& t) {
  std::uint64_t v = t.version();
  if (v == r.syncedVersion) return;
  // Taken before the checks, so an unusable pose is looked at once and not again until the
  // transform changes.
  r.syncedVersion = v;
  Vec2 p = t.position().xy();
  float angle = t.rotation() * kDeg2Rad;
  if (!IsSane(p) || !IsSane(angle)) {
    if (!r.warnedPose) Log::Warning("Physics: " + t.gameObject()->name + " moved to an unusable position; body left where it was");
    r.warnedPose = true;
    return;
  }
  b2Vec2 cur = r.body->GetPosition();
  // A new version can carry the same pose; returning here leaves a sleeping body asleep.
  if (cur.x == p.x && cur.y == p.y && r.body->GetAngle() == angle) return;
  r.body->SetTransform(ToB2(p), angle);
  // SetTransform does not wake a body, and one asleep would hang where it was put.
  if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
}

void PhysicsWorld::SyncBody(BodyRecord& r) {
  Rigidbody2D& rb = *r.rb;
  bool want = rb.isActiveAndEnabled() && rb.simulated;
  if (!r.body) {
    if (!want || !CreateBody(r, rb.transform(), ToB2(rb.bodyType))) return;
  }
  b2Body& body = *r.body;
  // A switched-off body is disabled, not destroyed, so it keeps its Box2D state and takes up again
  // where it was.
  if (body.IsEnabled() != want) body.SetEnabled(want);
  // Changes made while disabled are not recorded, so they still differ from the record and are
  // applied once the body is enabled again.
  if (!want) return;
  PushPose(r, rb.transform());

  bool fresh = r.fresh;
  r.fresh = false;
  if (fresh || rb.bodyType != r.type) {
    r.type = rb.bodyType;
    // The type comes before the velocities because Box2D ignores a velocity set on a static body.
    // It also resets the mass data, hence the flag.
    body.SetType(ToB2(rb.bodyType));
    r.massDirty = true;
  }
  if (fresh || rb.gravityScale != r.gravityScale) {
    // The record keeps the raw value while Box2D gets the sanitized one: a scale of 1e6 sends 1
    // once, not at every sync.
    r.gravityScale = rb.gravityScale;
    body.SetGravityScale(Sanitize(rb.gravityScale, 1));
  }
  if (fresh || rb.drag != r.drag) {
    r.drag = rb.drag;
    body.SetLinearDamping(Sanitize(rb.drag, 0, 0));
  }
  if (fresh || rb.angularDrag != r.angularDrag) {
    r.angularDrag = rb.angularDrag;
    body.SetAngularDamping(Sanitize(rb.angularDrag, 0, 0));
  }
  if (fresh || rb.freezeRotation != r.freezeRotation) {
    r.freezeRotation = rb.freezeRotation;
    body.SetFixedRotation(rb.freezeRotation);  // resets the mass data
    r.massDirty = true;
  }
  // The centre counts as chosen when flagged by the component, when the field differs from the
  // record, or when a new body starts with a nonzero one. A new body with a zero centre gets the
  // centroid instead.
  if (rb.centerChosen_ || (!fresh && rb.centerOfMass != r.centerOfMass) || (fresh && rb.centerOfMass != Vec2{})) {
    rb.centerChosen_ = false;
    r.centerChosen = true;
    r.centerOfMass = rb.centerOfMass;
    r.massDirty = true;
  }
  // Pull writes the same velocity to the component and the record, so a difference means game code
  // changed it. An unusable value is recorded but leaves Box2D's velocity alone.
  if (fresh || rb.velocity != r.velocity) {
    r.velocity = rb.velocity;
    if (IsSane(rb.velocity)) body.SetLinearVelocity(ToB2(rb.velocity));
  }
  if (fresh || rb.angularVelocity != r.angularVelocity) {
    r.angularVelocity = rb.angularVelocity;
    if (IsSane(rb.angularVelocity)) body.SetAngularVelocity(rb.angularVelocity * kDeg2Rad);
  }
  // Box2D holds the force until its next step and then clears it, so it acts for one step even
  // when a query's sync hands it over early. Unusable forces are discarded too, or they would
  // spoil later sums.
  if (rb.pendingForce_ != Vec2{}) {
    if (IsSane(rb.pendingForce_) && body.GetType() == b2_dynamicBody) body.ApplyForceToCenter(ToB2(rb.pendingForce_), true);
    rb.pendingForce_ = {};
  }
  if (rb.movePending_) {
    rb.movePending_ = false;
    if (IsSane(rb.moveTarget_) && body.GetType() != b2_staticBody) {
      // Saved after the velocity push above, so a velocity set together with the move is the one
      // that Pull restores.
      r.velocityBeforeMove = body.GetLinearVelocity();
      r.restoreVelocity = true;
      // The velocity that covers the distance in one step: a target 0.5 away with a step of 0.02
      // gives 25 units per second. Moving by velocity lets the body meet contacts on its way.
      body.SetLinearVelocity((1.0f / lastDt_) * (ToB2(rb.moveTarget_) - body.GetPosition()));
      body.SetAwake(true);
    }
  }
}

// Fixtures have zero density, so the mass data is worked out here. Shapes are summed at unit
// density about the body's origin, which gives a centroid and an inertia that are then scaled to
// the component's mass.
void PhysicsWorld::ApplyMass(BodyRecord& r) {
  r.massDirty = false;
  Rigidbody2D& rb = *r.rb;
  // The value as written, so a mass of -5 is replaced by 1 once and not at each sync.
  r.mass = rb.mass;
  float mass = rb.mass;
  if (!(mass > 0) || !IsSane(mass)) {
    if (!r.warnedMass) Log::Warning("Rigidbody2D on " + NameOf(rb) + ": mass must be above 0; using 1");
    r.warnedMass = true;
    mass = 1;
  }
  // Box2D keeps no mass for a body that is not dynamic; with its centre chosen there is
  // nothing left to work out (a stroke being drawn changes shape every point).
  if (r.body->GetType() != b2_dynamicBody && r.centerChosen) {
    r.centerOfMass = rb.centerOfMass;
    return;
  }
  // Unit-density properties of the shapes; bare segments count as thin rods.
  double area = 0, cx = 0, cy = 0, inertia = 0;
  double rodLength = 0, rx = 0, ry = 0, rodInertia = 0;
  for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_edge) {
      auto* e = static_cast<const b2EdgeShape*>(s);
      double len = (e->m_vertex2 - e->m_vertex1).Length();
      b2Vec2 m = 0.5f * (e->m_vertex1 + e->m_vertex2);
      rodLength += len;
      rx += len * m.x;
      ry += len * m.y;
      // A rod's inertia about the body origin: its own len^2 / 12 plus the squared distance of its
      // midpoint. From (0, 0) to (2, 0) that is 2 * (4 / 12 + 1), about 2.67.
      rodInertia += len * (len * len / 12.0 + static_cast<double>(m.x) * m.x + static_cast<double>(m.y) * m.y);
      continue;
    }
    b2MassData md;
    s->ComputeMass(&md, 1.0f);
    area += md.mass;
    cx += md.mass * md.center.x;
    cy += md.mass * md.center.y;
    // Box2D gives a shape's inertia about the body origin, not the shape's centre, so the values
    // can simply be added.
    inertia += md.I;
  }
  // Rods count only when no shape has an area, because lengths and areas cannot be weighed against
  // each other. From here on the length takes the area's place.
  if (area <= 0 && rodLength > 0) {
    area = rodLength;
    cx = rx;
    cy = ry;
    inertia = rodInertia;
  }
  Vec2 centroid;
  double centroidInertia = 0;  // about the centroid, for `mass`
  if (area > 0) {
    centroid = {static_cast<float>(cx / area), static_cast<float>(cy / area)};
    // Moves the inertia from the origin to the centroid and scales it to the mass. A 2 by 2 box
    // centred at (3, 0) has 38.67 about the origin; less 4 * 9 that is 2.67, and a mass of 2 over
    // area 4 halves it to 1.33.
    centroidInertia = (inertia - area * (static_cast<double>(centroid.x) * centroid.x + static_cast<double>(centroid.y) * centroid.y)) * (mass / area);
  }
  // The component gets to see the computed centre. It is copied into the record below, or the next
  // SyncBody would take it for a centre chosen by the game.
  if (!r.centerChosen) rb.centerOfMass = centroid;
  Vec2 com = IsSane(rb.centerOfMass) ? rb.centerOfMass : centroid;
  r.centerOfMass = rb.centerOfMass;
  if (r.body->GetType() != b2_dynamicBody) return;  // Box2D keeps no mass for the others

  // A shapeless or point-like body still turns, as a small disc would.
  constexpr double kFallbackRadius = 0.05;
  // The disc formula gives 0.00125 times the mass. The negated test also catches a NaN inertia.
  if (!(centroidInertia > 1e-9 * mass)) centroidInertia = 0.5 * mass * kFallbackRadius * kFallbackRadius;
  Vec2 d = com - centroid;
  // Parallel axis again, this time from the centroid to the centre in use, which may have been
  // chosen elsewhere.
  double aboutCom = centroidInertia + mass * (static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y);
  b2MassData md;
  md.mass = mass;
  md.center = ToB2(com);
  float comSq = b2Dot(md.center, md.center);
  // SetMassData expects the inertia about the body origin and takes the centre's share off again
  // itself.
  md.I = static_cast<float>(aboutCom + mass * static_cast<double>(comSq));
  // Box2D asserts that I - m*|c|^2 stays positive in float; far-off centres lose it.
  float check = md.I - md.mass * comSq;
  // With an inertia of 0.001, mass 1 and a centre 1000 units out, the sum is about 1e6, where
  // floats are 0.0625 apart, so the 0.001 is lost and the check gives 0. An inertia of 0 passes
  // the assert, but torques no longer turn the body.
  if (!(check > 1e-4f * static_cast<float>(aboutCom))) md.I = 0;
  r.body->SetMassData(&md);
}

// ----- colliders -----

namespace {

// Maps the collider's local space into its body's frame (the body's pose is its
// object's world position and rotation, without scale).
bool MappingOf(const Transform& collider, const Transform& body, physics::ShapeMapping& out) {
  Vec2 bp = body.position().xy();
  float br = body.rotation();
  // Mapping the local origin and both unit points captures offset, rotation and scale together. A
  // collider one unit above a body that is turned by 90 degrees gets the origin (1, 0).
  auto f = [&](Vec2 q) { return Rotate(collider.TransformPoint(q).xy() - bp, -br); };
  out.origin = f({0, 0});
  out.ex = f({1, 0}) - out.origin;
  out.ey = f({0, 1}) - out.origin;
  return IsSane(out.origin) && IsSane(out.ex) && IsSane(out.ey);
}

// The mapping of a collider on its body's own object, worked out from the world axes:
// within rounding of MappingOf's, and a fraction of its cost. Good for telling that the
// mapping has not changed, never for building shapes.
physics::ShapeMapping OwnBodyMappingEstimate(const Transform& t) {
  const float radians = -t.rotation() * kDeg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  auto turn = [c, s](Vec2 v) { return Vec2{c * v.x - s * v.y, s * v.x + c * v.y}; };
  physics::ShapeMapping m;
  m.origin = {0, 0};
  m.ex = turn(t.worldAxisX());
  m.ey = turn(t.worldAxisY());
  return m;
}

// Float equality over the whole key without stopping at the first difference, so the
// compiler can compare many at once: outlines run to hundreds of points every step.
bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  bool same = true;
  for (size_t i = 0; i < a.size(); ++i) same &= a[i] == b[i];
  return same;
}

// What a collider without a material stands on.
const PhysicsMaterial2D kDefaultSurface;

// Reads the collider's surface into its record; true when that changed it.
bool TakeSurface(ColliderRecord& r) {
  const PhysicsMaterial2D* mat = r.collider->sharedMaterial.get();
  const PhysicsMaterial2D& surface = mat ? *mat : kDefaultSurface;
  // The numbers are compared as well as the pointer, because a shared material can be edited in
  // place.
  if (mat == r.material && surface.friction == r.friction && surface.bounciness == r.bounciness) return false;
  r.material = mat;
  r.friction = surface.friction;
  r.bounciness = surface.bounciness;
  return true;
}

float FixtureFriction(const ColliderRecord& r) { return Sanitize(r.friction, kDefaultSurface.friction, 0); }
float FixtureRestitution(const ColliderRecord& r) { return Sanitize(r.bounciness, kDefaultSurface.bounciness, 0); }

}  // namespace

// Finds the collider's body, then rebuilds its fixtures only if the body, the mapping or the shape
// key changed. Otherwise friction, bounce and layer are updated on the existing fixtures.
void PhysicsWorld::SyncCollider(ColliderRecord& r) {
  Collider2D& c = *r.collider;
  if (!c.isActiveAndEnabled()) {
    // Fixtures go first, while their body still exists. The null body below forces a fresh lookup
    // when the collider is enabled again.
    DestroyFixtures(r);
    if (r.ownBody) DestroyBody(*r.ownBody);
    r.ownBody.reset();
    r.body = nullptr;
    r.syncedVersion = 0;
    return;
  }
  const Transform& t = c.transform();
  std::uint64_t v = t.version();
  bool moved = v != r.syncedVersion;
  // The climb through the parents is repeated only after a Rigidbody2D was added or removed, the
  // hierarchy changed, or no body was found.
  if (r.epoch != attachEpoch_ || r.hierarchyEpoch != GameObject::hierarchyEpoch() || !r.body) {
    r.epoch = attachEpoch_;
    r.hierarchyEpoch = GameObject::hierarchyEpoch();
    Rigidbody2D* rb = c.gameObject()->GetComponentInParent<Rigidbody2D>();
    // A Rigidbody2D that is not registered has no record; the collider then waits without a body
    // and looks again at the next sync.
    BodyRecord* target = rb ? rb->record_ : nullptr;
    if (rb && r.ownBody) {
      DestroyFixtures(r);
      DestroyBody(*r.ownBody);
      r.ownBody.reset();
    }
    if (!rb && !r.ownBody) r.ownBody = std::make_unique<BodyRecord>();
    r.body = rb ? target : r.ownBody.get();
  }
  if (!r.body) return;
  BodyRecord& b = *r.body;
  // A collider with its own static body is placed by its own transform, so the two are the same
  // object here.
  const Transform& bodyTransform = b.rb ? b.rb->transform() : t;
  if (!b.rb) {
    if (!b.body) CreateBody(b, t, b2_staticBody);
    else PushPose(b, t);
  }
  if (!b.body) {
    DestroyFixtures(r);
    return;
  }
  // True for the first build and whenever the collider has passed to another body.
  bool rebuild = r.fixturesOn != b.body;
  if (moved || rebuild) {
    r.syncedVersion = v;
    // A collider on its body's object that only moved or turned keeps its mapping; the
    // estimate tells so cheaply (bees turn every step).
    const bool sameObject = &bodyTransform == &t;
    if (rebuild || !sameObject || !OwnBodyMappingEstimate(t).NearlyEquals(r.mapping)) {
      physics::ShapeMapping m;
      if (!MappingOf(t, bodyTransform, m)) return;
      // The estimate only decides whether the exact mapping is worth computing; the exact one
      // decides about the rebuild.
      if (!m.NearlyEquals(r.mapping)) {
        r.mapping = m;
        rebuild = true;
      }
    }
  }
  r.scratch.clear();
  r.scratch.push_back(c.isTrigger ? 1.0f : 0.0f);
  r.scratch.push_back(c.offset.x);
  r.scratch.push_back(c.offset.y);
  // A numbered shape that has not changed since the key was taken: only the fields
  // every collider has need comparing.
  const std::uint64_t revision = c.shapeRevision();
  // Revision 0 marks a shape without numbering, whose key is compared in full. The size test
  // matters because DestroyFixtures empties the key but leaves its revision.
  const bool sameShape = revision != 0 && revision == r.keyRevision && r.key.size() >= r.scratch.size();
  if (sameShape) {
    if (!std::equal(r.scratch.begin(), r.scratch.end(), r.key.begin())) rebuild = true;
  } else {
    c.ShapeKey(r.scratch);
    if (!SameKey(r.scratch, r.key)) rebuild = true;
  }
  r.keyRevision = revision;
  if (rebuild) {
    // The shortcut left only the three common fields in the buffer, and BuildFixtures stores the
    // buffer as the new key.
    if (sameShape) c.ShapeKey(r.scratch);
    BuildFixtures(r);
    return;
  }
  if (TakeSurface(r)) {
    for (b2Fixture* f : r.fixtures) {
      f->SetFriction(FixtureFriction(r));
      f->SetRestitution(FixtureRestitution(r));
    }
  }
  if (c.gameObject()->layer != r.layer) FilterFixtures(r);
}

void PhysicsWorld::BuildFixtures(ColliderRecord& r) {
  // Must come before the assignments below, since it clears the key and fixturesOn.
  DestroyFixtures(r);
  Collider2D& c = *r.collider;
  b2Body* body = r.body->body;
  // Stored even if no fixture results, so a collider that is over the cap or has no usable shape
  // is not rebuilt at each sync, only after a change.
  r.key = r.scratch;
  r.fixturesOn = body;
  r.layer = c.gameObject()->layer;
  TakeSurface(r);

  physics::ShapeList shapes;
  c.BuildShapes(r.mapping, shapes);
  const size_t pieces = shapes.polygons.size() + shapes.circles.size() + shapes.edges.size();
  // All pieces or none: with 3990 fixtures held, a collider of 12 pieces is refused whole.
  if (static_cast<size_t>(fixtures_) + pieces > static_cast<size_t>(kMaxFixtures)) {
    if (!reportedFixtureCap_)
      Log::Error("Physics: the world holds " + std::to_string(fixtures_) + " of the " + std::to_string(kMaxFixtures) +
                 " fixtures it takes; " + c.gameObject()->name + " and any more get no shape");
    reportedFixtureCap_ = true;
    return;
  }
  fixtures_ += static_cast<int>(pieces);
  b2FixtureDef def;
  def.friction = FixtureFriction(r);
  def.restitution = FixtureRestitution(r);
  def.density = 0;  // mass is set once per body, never per fixture
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  r.fixtures.reserve(pieces);
  for (const auto& piece : shapes.polygons) {
    // Room for 8 points, so a polygon piece must not have more; Box2D also asserts on pieces it
    // finds degenerate, which is why they are checked beforehand.
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) pts[i] = ToB2(piece[i]);
    b2PolygonShape s;
    s.Set(pts, static_cast<int32>(piece.size()));
    // A local shape will do, because CreateFixture makes its own copy.
    def.shape = &s;
    r.fixtures.push_back(body->CreateFixture(&def));
  }
  for (const auto& circle : shapes.circles) {
    b2CircleShape s;
    s.m_p = ToB2(circle.center);
    s.m_radius = circle.radius;
    def.shape = &s;
    r.fixtures.push_back(body->CreateFixture(&def));
  }
  for (const auto& [a, b] : shapes.edges) {
    b2EdgeShape s;
    s.SetTwoSided(ToB2(a), ToB2(b));
    def.shape = &s;
    r.fixtures.push_back(body->CreateFixture(&def));
  }
  // Static bodies owned by a collider are not in the list that the mass pass walks, and need no
  // mass.
  if (r.body->rb) r.body->massDirty = true;
}

void PhysicsWorld::DestroyFixtures(ColliderRecord& r) {
  if (r.fixturesOn) {
    std::vector<b2Fixture*> list;
    // The record's list is emptied before the first fixture goes, so callbacks fired by ending
    // contacts find no freed pointers in it.
    list.swap(r.fixtures);
    // Newest first: the body's list has them newest at its head, so each is found at once.
    for (auto it = list.rbegin(); it != list.rend(); ++it) r.fixturesOn->DestroyFixture(*it);
    fixtures_ -= static_cast<int>(list.size());
    if (r.body && r.body->rb && r.body->body == r.fixturesOn) r.body->massDirty = true;
  }
  r.fixtures.clear();
  r.fixturesOn = nullptr;
  // An empty key equals no current key, so the next sync of an enabled collider builds again.
  r.key.clear();
}

void PhysicsWorld::FilterFixtures(ColliderRecord& r) {
  // Updated before the refilter, because ShouldCollide reads the layer from the record.
  r.layer = r.collider->gameObject()->layer;
  for (b2Fixture* f : r.fixtures) f->Refilter();
}

void PhysicsWorld::RefilterAll() {
  for (auto& c : colliders_)
    for (b2Fixture* f : c->fixtures) f->Refilter();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Refiltering visits all fixtures, so a request that changes nothing stops here.
  if (layers_.Ignores(a, b) == ignore) return;
  if (layers_.SetIgnore(a, b, ignore)) RefilterAll();
}

// ----- joints -----

void PhysicsWorld::SyncJoint(JointRecord& r) {
  TargetJoint2D& j = *r.joint;
  if (r.rbEpoch != attachEpoch_) {
    r.rbEpoch = attachEpoch_;
    r.rb = j.GetComponent<Rigidbody2D>();
  }
  Rigidbody2D* rb = r.rb.get();
  BodyRecord* b = rb ? rb->record_ : nullptr;
  if (!rb && j.isActiveAndEnabled() && !r.warnedNoBody) {
    Log::Warning("TargetJoint2D on " + NameOf(j) + " has no Rigidbody2D on its object to pull");
    r.warnedNoBody = true;
  }
  bool want = j.isActiveAndEnabled() && b && b->body && b->body->IsEnabled();
  // A mouse joint cannot be moved to another body, so a change of body means destroying it and
  // making a new one below.
  if (r.j && (!want || r.body != b)) {
    world_->DestroyJoint(r.j);
    r.j = nullptr;
  }
  r.body = want ? b : nullptr;
  if (!want) return;
  const float frequency = Sanitize(j.frequency, 0, 0), dampingRatio = Sanitize(j.dampingRatio, 0, 0);
  // The record starts at -1, which no sanitized value equals, so the first pass always computes.
  if (frequency != r.springFrequency || dampingRatio != r.springDampingRatio || b->body->GetMass() != r.springMass) {
    r.springFrequency = frequency;
    r.springDampingRatio = dampingRatio;
    r.springMass = b->body->GetMass();
    // The ground has no mass, so the body's alone counts: mass 2 at 5 Hz gives a stiffness of 2 *
    // (2 * pi * 5)^2, about 1974, and with a damping ratio of 1 a damping of about 126.
    b2LinearStiffness(r.springStiffness, r.springDamping, frequency, dampingRatio, ground_, b->body);
  }
  const float stiffness = r.springStiffness, damping = r.springDamping;
  float maxForce = Sanitize(j.maxForce, 0, 0);
  if (!r.j) {
    b2MouseJointDef d;
    d.bodyA = ground_;
    d.bodyB = b->body;
    // Box2D grips the body at the point where the target lies on creation. It therefore starts on
    // the anchor, and the real target is set afterwards.
    d.target = b->body->GetWorldPoint(ToB2(IsSane(j.anchor) ? j.anchor : Vec2{}));
    d.maxForce = maxForce;
    d.stiffness = stiffness;
    d.damping = damping;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.j = static_cast<b2MouseJoint*>(world_->CreateJoint(&d));
    r.target = FromB2(d.target);
    r.maxForce = maxForce;
    r.stiffness = stiffness;
    r.damping = damping;
  }
  if (IsSane(j.target) && j.target != r.target) {
    r.target = j.target;
    r.j->SetTarget(ToB2(j.target));
  }
  if (maxForce != r.maxForce) r.j->SetMaxForce(r.maxForce = maxForce);
  if (stiffness != r.stiffness) r.j->SetStiffness(r.stiffness = stiffness);
  if (damping != r.damping) r.j->SetDamping(r.damping = damping);
}

// ----- pull -----

void PhysicsWorld::Pull() {
  auto& moving = pullOrder_;
  moving.clear();
  for (auto& p : bodies_) {
    BodyRecord& b = *p;
    if (!b.body || !b.body->IsEnabled() || b.body->GetType() == b2_staticBody) continue;
    if (b.restoreVelocity) {
      // Given back before the velocity is read below, or the component would see the borrowed one.
      b.body->SetLinearVelocity(b.velocityBeforeMove);
      b.restoreVelocity = false;
    }
    bool awake = b.body->IsAwake();
    // A body that has just fallen asleep may have moved in that same step, so it is pulled once
    // more before being skipped.
    if (!awake && b.asleepPulled) continue;
    b.asleepPulled = !awake;
    if (b.depthEpoch != GameObject::hierarchyEpoch()) {
      b.depthEpoch = GameObject::hierarchyEpoch();
      b.depth = DepthOf(b.rb->gameObject());
    }
    moving.emplace_back(b.depth, &b);
  }
  // Parents first, so a child's world pose is set against its parent's new one. Mostly
  // they are in order already (bees are all roots), and the sort would take a buffer.
  const auto parentsFirst = [](auto& x, auto& y) { return x.first < y.first; };
  if (!std::is_sorted(moving.begin(), moving.end(), parentsFirst)) std::stable_sort(moving.begin(), moving.end(), parentsFirst);
  for (auto& [depth, bp] : moving) {
    BodyRecord& b = *bp;
    Rigidbody2D& rb = *b.rb;
    Transform& t = rb.transform();
    Vec2 p = FromB2(b.body->GetPosition());
    float angle = b.body->GetAngle() * kRad2Deg;
    Vec3 cur = t.position();
    // Physics has no depth, so z is kept. Writing only on a difference leaves the version of a
    // resting object unchanged.
    if (cur.x != p.x || cur.y != p.y) t.SetPosition({p.x, p.y, cur.z});
    if (t.rotation() != angle) t.SetRotation(angle);
    // Component and record get the same value, so the next sync sees no change to push.
    rb.velocity = b.velocity = FromB2(b.body->GetLinearVelocity());
    rb.angularVelocity = b.angularVelocity = b.body->GetAngularVelocity() * kRad2Deg;
  }
  if (moving.empty()) return;
  // The writes above are the simulation's, not moves to push back.
  for (auto& [depth, bp] : moving) bp->syncedVersion = bp->rb->transform().version();
  // Colliders carried along by their body keep their mapping. Marking their version as seen spares
  // SyncCollider from checking it again.
  for (auto& c : colliders_)
    if (c->body && c->body->rb && c->body->syncedVersion == c->body->rb->transform().version())
      c->syncedVersion = c->collider->transform().version();
}

// ----- queries -----

namespace {

struct PointQuery : b2QueryCallback {
  b2Vec2 point{0, 0};
  std::uint32_t mask = 0;
  std::vector<Collider2D*> found;
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    // The box query yields candidates only; TestPoint decides. A collider with several fixtures is
    // listed once, and edge shapes contain no point.
    if (c && c->gameObject() && (mask & LayerBit(c->gameObject()->layer)) && f->TestPoint(point) &&
        std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return true;
  }
};

struct SegmentQuery : b2RayCastCallback {
  std::uint32_t mask = 0;
  bool all = false;
  std::unordered_map<Collider2D*, RaycastHit2D> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    // Returning -1 makes Box2D pass over this fixture and carry on with the ray unchanged.
    if (!c || !(mask & LayerBit(c->gameObject()->layer))) return -1;
    if (!all) hits.clear();
    auto it = hits.find(c);
    if (it == hits.end() || fraction < it->second.fraction) hits[c] = {c, FromB2(point), FromB2(normal), 0, fraction};
    // Returning the fraction cuts the ray there, so later reports can only be nearer and the last
    // one kept is the first hit. Returning 1 keeps the full length to collect every collider.
    return all ? 1.0f : fraction;
  }
};

std::vector<Collider2D*> CollidersAt(b2World& world, Vec2 p, std::uint32_t mask) {
  PointQuery q;
  q.point = ToB2(p);
  q.mask = mask;
  b2AABB box;
  box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
  world.QueryAABB(&q, box);
  std::sort(q.found.begin(), q.found.end(), [](Collider2D* a, Collider2D* b) { return a->id() < b->id(); });
  return q.found;
}

}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
  Sync();
  if (!IsSane(point)) return nullptr;
  auto found = CollidersAt(*world_, point, layerMask);
  return found.empty() ? nullptr : found.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
  if (!IsSane(origin) || !IsSane(direction) || std::isnan(distance)) return {};
  Vec2 dir = direction.Normalized();
  // Box2D's ray cast does not report a shape that the ray starts inside, so the origin is tested
  // separately. This call also runs the Sync that the cast below relies on.
  if (Collider2D* c = OverlapPoint(origin, layerMask)) return {c, origin, -dir, 0, 0};
  float length = std::min(distance, physics::kMaxRayDistance);
  // Box2D asserts on a ray without length; the point test above has already covered a zero
  // direction.
  if (dir == Vec2{} || !(length > 0)) return {};
  SegmentQuery q;
  q.mask = layerMask;
  world_->RayCast(&q, ToB2(origin), ToB2(origin + dir * length));
  if (q.hits.empty()) return {};
  RaycastHit2D hit = q.hits.begin()->second;
  // With an unbounded distance the length is 10000, so a fraction of 0.002 is a distance of 20.
  hit.distance = hit.fraction * length;
  return hit;
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vec2 from, Vec2 to, std::uint32_t layerMask) {
  std::vector<RaycastHit2D> out;
  if (!IsSane(from) || !IsSane(to)) return out;
  Sync();
  Vec2 d = to - from;
  float length = d.Length();
  Vec2 dir = d.Normalized();
  SegmentQuery q;
  q.mask = layerMask;
  q.all = true;
  if (dir != Vec2{}) world_->RayCast(&q, ToB2(from), ToB2(to));
  // Replaces a hit the cast may have found further along on another piece of the same collider.
  for (Collider2D* c : CollidersAt(*world_, from, layerMask)) q.hits[c] = {c, from, -dir, 0, 0};
  for (auto& [c, hit] : q.hits) {
    hit.distance = hit.fraction * length;
    out.push_back(hit);
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    // Equal fractions fall back to the id, so the result does not depend on the map's order.
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id() < b.collider->id();
  });
  return out;
}

bool PhysicsWorld::ColliderContains(const Collider2D& c, Vec2 point) {
  Sync();
  if (!c.record_ || !IsSane(point)) return false;
  for (b2Fixture* f : c.record_->fixtures)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
  if (IsSane(g)) world_->SetGravity(ToB2(g));
}

// Answers from the cached lookup without syncing. Null with known set means the collider has its
// own static body; with known unset the cache is stale or empty and the result says nothing.
Rigidbody2D* PhysicsWorld::KnownBodyOf(const Collider2D& c, bool& known) const {
  const ColliderRecord* r = c.record_;
  known = r && r->body && r->epoch == attachEpoch_ && r->hierarchyEpoch == GameObject::hierarchyEpoch();
  return known ? r->body->rb : nullptr;
}

bool PhysicsWorld::HasBody(const Rigidbody2D& rb) const { return rb.world_ == this && rb.record_ && rb.record_->body; }

int PhysicsWorld::fixtureCount() const {
  int n = 0;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

}  // namespace ink
