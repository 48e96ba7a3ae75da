/*
 * Tests how a rigid body behaves when its type, mass, centre, parent or colliders change while the
 * engine runs. Most tests set up one object, advance it in fixed steps and read back its transform
 * or velocity, or query the world at a point. The later ones cover sleeping bodies, invalid
 * numbers and the caps on fixtures and bodies, where the captured log is part of the result.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_settings.h"
#include "physics_test_scene.h"

namespace {

using namespace physics_test;
using ink::RigidbodyType2D;
using ink::Vec2;

class Rigidbody2DTest : public ::testing::Test {
 protected:
  ink::Engine engine;
  // Hands each frame exactly one fixed time step, so the results can be worked out from the number
  // of steps.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedDeltaTime());
  }
};

TEST_F(Rigidbody2DTest, BodyTypeCanSwitchAtAnyTime) {
  ink::GameObject* g = Object("Box", {0, 10});
  auto* rb = Body(g);
  Box(g, {1, 1});
  Step(10);
  // This height is the baseline for the three type switches below.
  float y = g->transform.position().y;
  EXPECT_LT(y, 10) << "dynamic falls";
  EXPECT_LT(rb->velocity.y, 0);

  rb->bodyType = RigidbodyType2D::Static;
  Step(10);
  EXPECT_FLOAT_EQ(g->transform.position().y, y) << "static holds";

  rb->bodyType = RigidbodyType2D::Kinematic;
  rb->velocity = {1, 0};
  // At speed 1 the box covers 1 unit in these 50 steps of 0.02 seconds.
  Step(50);
  EXPECT_NEAR(g->transform.position().x, 1, 1e-3f) << "kinematic keeps its velocity";
  EXPECT_FLOAT_EQ(g->transform.position().y, y) << "and ignores gravity";

  rb->bodyType = RigidbodyType2D::Dynamic;
  Step(10);
  EXPECT_LT(g->transform.position().y, y);
}

TEST_F(Rigidbody2DTest, MassIsExactlyWhatIsSet) {
  // Without gravity the push is the only thing that changes the velocity.
  engine.Service<ink::PhysicsWorld>().SetGravity({0, 0});
  struct Case {
    float mass;
    RigidbodyType2D startAs;  // switched to dynamic before the push
  };
  for (Case c : {Case{0.5f, RigidbodyType2D::Dynamic}, Case{2, RigidbodyType2D::Kinematic},
                 Case{8, RigidbodyType2D::Static}}) {
    SCOPED_TRACE(c.mass);
    ink::GameObject* g = Object("Box", {0, 0});
    auto* rb = Body(g, c.startAs);
    rb->mass = c.mass;
    // Hundreds of pieces: the mass must not follow their area.
    g->AddComponent<ink::PolygonCollider2D>()->SetPoints(Comb(100, 0.1f));
    // Builds the body under its starting type first, so that the switch below acts on an existing
    // body.
    Step();
    rb->bodyType = RigidbodyType2D::Dynamic;
    rb->AddForce({10, 0});
    Step();
    // One step adds force / mass * time: with steps of 0.02, a mass of 0.5 gives 0.4, 2 gives 0.1
    // and 8 gives 0.025.
    EXPECT_NEAR(rb->velocity.x, 10 / c.mass * engine.fixedDeltaTime(), 1e-4f);
    // The next box starts at the same spot and would otherwise overlap this one.
    engine.DestroyImmediate(g);
  }
}

TEST_F(Rigidbody2DTest, CenterOfMassFollowsCollidersUntilChosen) {
  ink::GameObject* g = Object("Box", {0, 0});
  auto* rb = Body(g, RigidbodyType2D::Kinematic);
  auto* box = Box(g, {1, 1});
  box->offset = {2, 0};
  Step();
  // Nothing was chosen yet, so the centre follows the box, which its offset puts at x = 2.
  EXPECT_NEAR(rb->centerOfMass.x, 2, 1e-4f);
  EXPECT_NEAR(rb->centerOfMass.y, 0, 1e-4f);

  rb->SetCenterOfMass({0, 0});
  rb->bodyType = RigidbodyType2D::Dynamic;
  // A rebuild is when the centre could be worked out anew from the collider, which is still offset
  // to x = 2.
  box->size = {2, 2};  // rebuilds the shape
  Step();
  EXPECT_EQ(rb->centerOfMass, (Vec2{0, 0})) << "a chosen centre sticks";

  // Gravity pulls at the chosen centre, so the free body falls without turning.
  Step(20);
  EXPECT_NEAR(rb->angularVelocity, 0, 1e-3f);
}

TEST_F(Rigidbody2DTest, BodiesFollowAMovedScaledParent) {
  ink::GameObject* parent = Object("Parent", {5, 5});
  parent->transform.SetLocalScale({2, 2, 1});
  ink::GameObject* child = Object("Child", {0, 0}, &parent->transform);
  Body(child, RigidbodyType2D::Kinematic);
  Box(child, {1, 1});
  // Scaled by 2, the box reaches from 4 to 6 and contains 5.9; unscaled it would end at 5.5.
  EXPECT_EQ(ink::Physics2D::OverlapPoint({5.9f, 5}), child->GetComponent<ink::Collider2D>()) << "scaled to 2x2";

  parent->transform.SetPosition({-5, 0});
  parent->transform.SetLocalScale({3, 3, 1});
  EXPECT_EQ(ink::Physics2D::OverlapPoint({5.9f, 5}), nullptr);
  // With scale 3 around x = -5 the box ends at -3.5. At the old scale it would end at -4 and miss
  // this point, so move and rescale are both needed.
  EXPECT_NE(ink::Physics2D::OverlapPoint({-3.6f, 0}), nullptr) << "moved and rescaled to 3x3";

  // A dynamic child falls on its own; the parent moving later carries it along.
  auto* rb = child->GetComponent<ink::Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Dynamic;
  Step(10);
  Vec2 fell = child->transform.position().xy();
  EXPECT_LT(fell.y, 0);
  parent->transform.SetPosition({0, 0});
  Step();
  // The parent went from x = -5 to 0, so the child shifts by 5. Its height is not compared, as it
  // keeps falling during the step.
  EXPECT_NEAR(child->transform.position().x, fell.x + 5, 1e-3f);
  // The collider has to arrive with the transform, not stay behind at the old place.
  EXPECT_EQ(ink::Physics2D::OverlapPoint(child->transform.position().xy()), child->GetComponent<ink::Collider2D>());
}

TEST_F(Rigidbody2DTest, DeactivationAndDestructionTakeTheBodyOut) {
  ink::GameObject* g = Object("Box", {0, 0});
  Body(g, RigidbodyType2D::Static);
  Box(g, {1, 1});
  auto& world = engine.Service<ink::PhysicsWorld>();
  EXPECT_NE(ink::Physics2D::OverlapPoint({0, 0}), nullptr);
  g->SetActive(false);
  EXPECT_EQ(ink::Physics2D::OverlapPoint({0, 0}), nullptr);
  g->SetActive(true);
  EXPECT_NE(ink::Physics2D::OverlapPoint({0, 0}), nullptr);
  // Here only the collider is switched off; the object and its body component stay active.
  g->GetComponent<ink::BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(ink::Physics2D::OverlapPoint({0, 0}), nullptr);
  ink::Destroy(g);
  // Destroy takes effect at the end of a frame, so one has to run before the fixtures are counted.
  Step();
  EXPECT_EQ(world.fixtureCount(), 0);
}

TEST_F(Rigidbody2DTest, BodiesRestingOnARemovedColliderFall) {
  // Resting bodies fall asleep; taking the support away must wake them, however.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    ink::GameObject* floor = Floor();
    ink::GameObject* box = Object("Box", {0, 0.5f});
    Body(box);
    Box(box, {1, 1});
    // Box2D puts a body to sleep after a short time at rest, and three seconds leave ample room
    // for that.
    engine.RunSeconds(3);
    // Makes sure the box really rests on the floor, or its fall below would prove nothing.
    ASSERT_NEAR(box->transform.position().y, 0.5f, 0.02f);
    if (way == 0) floor->GetComponent<ink::BoxCollider2D>()->SetEnabled(false);
    if (way == 1) floor->SetActive(false);
    if (way == 2) engine.DestroyImmediate(floor);
    engine.RunSeconds(0.5);
    EXPECT_LT(box->transform.position().y, 0);
    engine.DestroyImmediate(box);
    // The third way has already destroyed the floor, so its pointer must not be used again.
    if (way < 2) engine.DestroyImmediate(floor);
  }
}

TEST_F(Rigidbody2DTest, BrokenNumbersAreRefusedWithAWarning) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  ink::LogCapture log;
  ink::GameObject* g = Object("Box", {0, 0});
  auto* rb = Body(g);
  Box(g, {1, 1});
  // The bad values all go in before the first step. None may reach the simulation, and the body
  // must go on falling as usual.
  rb->mass = -3;
  rb->velocity = {kNaN, 0};
  rb->AddForce({kNaN, 1e30f});
  rb->drag = kNaN;
  Step(5);
  EXPECT_TRUE(log.HasPart("mass must be above 0"));
  EXPECT_TRUE(std::isfinite(g->transform.position().y));
  EXPECT_LT(g->transform.position().y, 0) << "still falls";

  // A position is tested separately, after the body has proved that it still moves.
  g->transform.SetPosition({kNaN, 0});
  Step();
  EXPECT_TRUE(log.HasPart("unusable position"));
}

}  // namespace

namespace {

// A file that copies its objects a hundredfold must cost seconds, not minutes: past the
// caps new shapes and bodies are refused with one error line each, and the world steps on.
TEST_F(Rigidbody2DTest, TheWorldTakesNoMoreFixturesOrBodiesThanItsCaps) {
  auto& world = engine.Service<ink::PhysicsWorld>();
  ink::LogCapture log;
  ink::GameObject* comb = Object("Comb", {0, 5});
  Body(comb);
  // Adds combs until the count reaches the cap; the limit of 2000 ends the loop should it never
  // get there.
  for (int added = 0; added < 2000 && world.fixtureCount() + 40 < ink::physics::kMaxFixtures + 40; ++added) {
    comb->AddComponent<ink::PolygonCollider2D>()->SetPoints(Comb(8));
    if (added % 50 == 0) Step();
  }
  Step();
  EXPECT_LE(world.fixtureCount(), ink::physics::kMaxFixtures);
  // The count may stop a little short of the cap, but by fewer than 40 fixtures.
  EXPECT_GT(world.fixtureCount(), ink::physics::kMaxFixtures - 40);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.HasPart("fixtures it takes; Comb and any more get no shape"));

  // The comb already has a body, so kMaxBodies crates ask for more than the world takes. They have
  // no colliders and thus add no fixtures.
  for (int i = 0; i < ink::physics::kMaxBodies; ++i) Body(Object("Crate", {0.5f * static_cast<float>(i % 40), 1}));
  Step();
  EXPECT_EQ(world.box2d().GetBodyCount(), ink::physics::kMaxBodies);
  EXPECT_EQ(log.Count("Physics: the world holds " + std::to_string(ink::physics::kMaxBodies) +
                      " bodies, the most it takes; Crate and any more get none"),
            1u);
  // Further steps must not repeat the refusals: the log stays at one line for fixtures and one for
  // bodies.
  Step(3);
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
