/*
 * Plays small scenes through the whole engine and counts the contact callbacks that components on
 * the touching objects receive. Each test builds its objects, runs simulated time, then compares
 * the counters kept by Recorder or Crusher. The counts are running totals, so a later check
 * includes the contacts of the earlier phases.
 */
#include "engine/physics/contact_events.h"

#include <gtest/gtest.h>

#include "engine/core/reflect.h"
#include "physics_test_scene.h"

namespace {

using namespace physics_test;
using ink::Vec2;

// gtest constructs a new fixture for each test, so no test sees another's objects or contacts.
class ContactEventsTest : public ::testing::Test {
 protected:
  ink::Engine engine;
};

TEST_F(ContactEventsTest, ManyPieceColliderEntersOncePerTouch) {
  ink::GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<Recorder>();
  // Ten teeth of width 0.4 make the comb 4 wide, from x = -2 to 2, with its flat base 0.5 above
  // the floor.
  ink::GameObject* comb = Object("Comb", {-2, 0.5f});
  Body(comb);
  auto* poly = comb->AddComponent<ink::PolygonCollider2D>();
  poly->SetPoints(Comb(10));
  auto* combLog = comb->AddComponent<Recorder>();
  engine.RunSeconds(1.5);
  // The floor is one fixture, so more than 10 means at least ten pieces in the comb. With a single
  // piece, the counts of 1 below would prove nothing about merging.
  ASSERT_GT(engine.Service<ink::PhysicsWorld>().fixtureCount(), 10) << "the comb is many pieces";
  EXPECT_EQ(combLog->enters, 1);
  EXPECT_EQ(floorLog->enters, 1);
  EXPECT_EQ(combLog->others, std::vector<std::string>{"Floor"});
  EXPECT_EQ(floorLog->others, std::vector<std::string>{"Comb"});

  // Rebuilding the shapes while resting is not a new touch.
  auto outline = Comb(10);
  // Shifts one corner so that the outline really differs and the shapes have to be rebuilt.
  outline[0].x -= 0.05f;
  poly->SetPoints(outline);
  engine.RunFrames(10);
  EXPECT_EQ(combLog->enters, 1);
  EXPECT_EQ(combLog->exits, 0);

  // Lifted clear, it exits once; falling back is a new touch.
  comb->transform.SetPosition({-2, 1});
  // Long enough for a step to notice the gap, short enough that the comb is still in the air when
  // the exits are checked.
  engine.RunFrames(3);
  EXPECT_EQ(combLog->exits, 1);
  EXPECT_EQ(floorLog->exits, 1);
  engine.RunSeconds(1.5);
  EXPECT_EQ(combLog->enters, 2);
  EXPECT_EQ(floorLog->enters, 2);
}

TEST_F(ContactEventsTest, TriggerEnterReachesColliderAndBodyObjects) {
  ink::GameObject* zone = Object("Zone", {0, 0});
  Box(zone, {4, 1})->isTrigger = true;
  auto* zoneLog = zone->AddComponent<Recorder>();
  ink::GameObject* ball = Object("Ball", {0, 2});
  Body(ball);
  auto* ballLog = ball->AddComponent<Recorder>();
  // The collider sits on a child while the body sits on its parent, so one touch concerns two
  // objects on the ball's side.
  ink::GameObject* shape = Object("BallShape", {0, 0}, &ball->transform);
  shape->AddComponent<ink::CircleCollider2D>()->radius = 0.2f;
  auto* shapeLog = shape->AddComponent<Recorder>();

  // The zone's top is at 0.5 and the ball's underside starts at 1.8, so it drops 1.3 before
  // touching.
  engine.RunSeconds(0.6);  // falls into the zone
  EXPECT_EQ(zoneLog->triggerEnters, 1);
  EXPECT_EQ(ballLog->triggerEnters, 1);
  EXPECT_EQ(shapeLog->triggerEnters, 1);
  // The zone is told of the object that holds the collider, not of the one that holds the body.
  EXPECT_EQ(zoneLog->others, std::vector<std::string>{"BallShape"});
  EXPECT_EQ(ballLog->others, std::vector<std::string>{"Zone"});
  EXPECT_EQ(zoneLog->enters + ballLog->enters, 0) << "a trigger never collides";
  engine.RunSeconds(1.0);  // and out through the bottom
  EXPECT_EQ(zoneLog->triggerExits, 1);
  EXPECT_EQ(shapeLog->triggerExits, 1);
}

TEST_F(ContactEventsTest, TurningSolidWhileInsideSwapsTriggerForCollision) {
  ink::GameObject* zone = Object("Zone", {0, 0});
  auto* box = Box(zone, {4, 4});
  box->isTrigger = true;
  auto* zoneLog = zone->AddComponent<Recorder>();
  ink::GameObject* ball = Object("Ball", {0, 0});
  // Without gravity the ball stays at the zone's centre, so only the flag change below can cause
  // new events.
  Body(ball)->gravityScale = 0;
  ball->AddComponent<ink::CircleCollider2D>()->radius = 0.2f;
  engine.RunFrames(3);
  ASSERT_EQ(zoneLog->triggerEnters, 1);
  box->isTrigger = false;
  engine.RunFrames(3);
  EXPECT_EQ(zoneLog->triggerExits, 1);
  EXPECT_EQ(zoneLog->enters, 1);
}

// Destroys whatever touches it, at once or at the end of the frame.
class Crusher : public ink::Component {
  INK_COMPONENT(Crusher)
 public:
  bool immediate = false;
  int hits = 0;
  void OnCollisionEnter2D(const ink::Collision2D& c) override {
    // Counted before the destruction, so a hit is on record even when the other object goes at
    // once.
    ++hits;
    if (immediate) ink::Engine::Current().DestroyImmediate(c.gameObject());
    else ink::Destroy(c.gameObject());
  }
};
INK_REGISTER(Crusher)
void Crusher::Reflect(ink::TypeBuilder<Crusher>&) {}

TEST_F(ContactEventsTest, HandlerMayDestroyTheOtherBody) {
  // Both passes share one engine, so each has to remove its own floor before the next begins.
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    ink::GameObject* floor = Floor();
    // Two crushers on the floor: the second one runs after the body is gone.
    auto* first = floor->AddComponent<Crusher>();
    auto* second = floor->AddComponent<Crusher>();
    first->immediate = second->immediate = immediate;
    ink::GameObject* box = Object("Box", {0, 0.6f});
    Body(box);
    Box(box, {1, 1});
    box->AddComponent<Recorder>();
    // The raw pointer dangles once the box is destroyed; the Ref can still be tested.
    ink::Ref<ink::GameObject> boxRef(box);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(boxRef) << "the box is gone";
    EXPECT_EQ(first->hits, 1);
    // Immediate destruction leaves nothing to report to the second crusher. The deferred kind
    // keeps the box until the frame ends, so both are called.
    EXPECT_EQ(second->hits, immediate ? 0 : 1);
    engine.RunFrames(5);  // the world keeps stepping without the body
    // Only this pass's floor remains: a leftover box shape, or a floor from the pass before, would
    // make it 2.
    EXPECT_EQ(engine.Service<ink::PhysicsWorld>().fixtureCount(), 1);
    engine.DestroyImmediate(floor);
  }
}

}  // namespace
