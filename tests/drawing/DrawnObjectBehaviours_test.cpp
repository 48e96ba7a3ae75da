// The small behaviours around drawn bodies: freezing while drawing, the lifetime, the
// tip's hinge at the dog, and trigger zones that lose the level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/GameManager.h"
#include "drawing/DestroyPath.h"
#include "drawing/DrawingManager.h"
#include "drawing/DrawingTrigger.h"
#include "drawing/FreezeMoving.h"
#include "drawing/HingeJointDrawing.h"
#include "drawing/PlayScene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

namespace {

using ink::Vec2;

// Stroke points for a level line at height `y`: 21 of them, 0.15 apart, from x = -1.5 (i = 0) to x
// = 1.5 (i = 20).
std::vector<Vec2> Across(float y) {
  std::vector<Vec2> out;
  for (int i = 0; i <= 20; ++i) out.push_back({-1.5f + 0.15f * static_cast<float>(i), y});
  return out;
}

// `freeze` is a static flag shared by every scene, so each pass raises and lowers it by hand, with
// the stroke already released. A frame runs after each change because the component acts on the
// flag during the frame, not when it is set.
TEST(FreezeMoving, HoldsBodiesStillWhileTheFlagIsUpOnlyWhenTheLevelAsks) {
  for (bool freezeWhileDrawing : {true, false}) {
    SCOPED_TRACE(freezeWhileDrawing ? "freezing level" : "plain level");
    PlayScene scene;
    scene.PlayLevel(PlayScene::Level({}, nlohmann::json::array(), nlohmann::json::object(),
                                     {{"freezeWhileDrawing", freezeWhileDrawing}}));
    scene.Draw(Across(1.5f));
    auto* rb = scene.Find("Drawing0")->GetComponent<ink::Rigidbody2D>();
    FreezeMoving::freeze = true;
    scene.Frames(1);
    EXPECT_EQ(rb->bodyType, freezeWhileDrawing ? ink::RigidbodyType2D::Static : ink::RigidbodyType2D::Dynamic);
    FreezeMoving::freeze = false;
    // Kinematic is neither the frozen nor the falling type, so the next frame shows whether the
    // component writes the type at all: a freezing level turns it back to Dynamic, a plain one
    // leaves it alone.
    rb->bodyType = ink::RigidbodyType2D::Kinematic;
    scene.Frames(1);
    EXPECT_EQ(rb->bodyType, freezeWhileDrawing ? ink::RigidbodyType2D::Dynamic : ink::RigidbodyType2D::Kinematic);
  }
}

TEST(DestroyPath, RemovesTheNewestBodyItsLifetimeAfterRelease) {
  PlayScene scene;
  scene.PlayLevel(PlayScene::Level({}, nlohmann::json::array(), nlohmann::json::object(), {{"lifeTime", 3.0}}));
  scene.Draw(Across(1.5f));
  // The Ref turns false once the object is destroyed, so the last check can ask about the body
  // without touching a dead pointer.
  ink::Ref<ink::GameObject> body = scene.Find("Drawing0");
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->GetComponent<DestroyPath>()->canDestroy);
  // The two waits bracket the lifetime of 3.0: still there at 2.8 seconds, gone by 3.1.
  scene.Seconds(2.8);
  EXPECT_TRUE(body);
  scene.Seconds(0.3);
  EXPECT_FALSE(body);
}

TEST(DestroyPath, OlderOrPermanentBodiesAreNeverArmed) {
  PlayScene scene;
  scene.PlayLevel(PlayScene::Level({}, nlohmann::json::array(), nlohmann::json::object(), {{"lifeTime", 1.0}}));
  // Builds a body by hand under a stroke's name, since that name is what marks it as older or
  // newest. The Ref lets the checks outlive a destroyed object.
  auto older = [&](const char* name, bool permanent) {
    ink::GameObject* g = scene.engine().CreateObject(name);
    auto* d = g->AddComponent<DestroyPath>();
    scene.Frames(1);  // starts: takes the controller's lifetime
    d->isPermanent = permanent;
    return ink::Ref<ink::GameObject>(g);
  };
  ink::Ref<ink::GameObject> old = older("Drawing0", false);
  ink::Ref<ink::GameObject> keep = older("Drawing1", true);
  // Names count from 0, so the newest body is number `cloneNumber` - 1: a count of 2 points at
  // "Drawing1".
  DrawingManager::cloneNumber = 2;  // "Drawing1" is the newest
  scene.gm()->CanDraw = false;       // a bare press and release, no new stroke
  scene.Press({3, 3});
  scene.Release({3, 3});
  EXPECT_FALSE(old->GetComponent<DestroyPath>()->canDestroy);
  // The newest body is armed by the release even when permanent. `isPermanent` is what keeps it
  // alive past the lifetime of 1.0, while the older one survives because it was never armed.
  EXPECT_TRUE(keep->GetComponent<DestroyPath>()->canDestroy);
  scene.Seconds(1.5);
  EXPECT_TRUE(old);
  EXPECT_TRUE(keep);
}

TEST(DrawingTrigger, OnlyTheDogEnteringAnArmedZoneLoses) {
  struct Case {
    bool armed;
    const char* tag;
    GameStage want;
  };
  // Both conditions are needed: the zone must be armed and the tag must be exactly "player".
  // "doge" does not count.
  const std::vector<Case> cases = {{true, "player", GameStage::lose},
                                   {false, "player", GameStage::playing},
                                   {true, "doge", GameStage::playing},
                                   {true, "drawingobject", GameStage::playing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.armed ? ", armed" : ", unarmed"));
    // A fresh scene for each case, so that one case's loss cannot carry over into the next.
    PlayScene scene;
    scene.PlayLevel(PlayScene::Level({}));
    ink::GameObject* zone = scene.engine().CreateObject("Zone");
    auto* trigger = zone->AddComponent<DrawingTrigger>();
    trigger->isTriggerWithPlayer = c.armed;
    ink::GameObject* other = scene.engine().CreateObject("Other");
    other->tag = c.tag;
    // The handler is called directly, so the zone needs no collider of its own and no physics step
    // has to run.
    trigger->OnTriggerEnter2D(*other->AddComponent<ink::CircleCollider2D>());
    EXPECT_EQ(scene.gm()->gameStage, c.want);
    if (c.want == GameStage::lose) {
      EXPECT_EQ(scene.gm()->lossCause, LossCause::Water);
    }
  }
}

TEST(HingeJointDrawing, EachTouchOfTheDogRecordsWhereTheTipIs) {
  PlayScene scene;
  scene.PlayLevel(PlayScene::Level({{0, -1.25f}}));
  ink::GameObject* tip = scene.Find("Tip");
  auto* hinge = tip->GetComponent<HingeJointDrawing>();
  auto* own = tip->GetComponent<ink::Collider2D>();
  ink::GameObject* wall = scene.engine().CreateObject("Wall");
  wall->tag = "Wall";
  // Neither a wall nor a contact whose other collider is null may count as a hit; the one `isHit`
  // check below covers both calls.
  hinge->OnCollisionEnter2D(ink::Collision2D(wall->AddComponent<ink::BoxCollider2D>(), own, {0, 0}, {0, 0}));
  hinge->OnCollisionEnter2D(ink::Collision2D(nullptr, own, {0, 0}, {0, 0}));  // the other side is gone
  EXPECT_FALSE(hinge->isHit);
  auto* dogHitbox = scene.Find("Hitbox")->GetComponent<ink::Collider2D>();
  // Two touches at different places: the second must replace the point recorded by the first, in
  // the controller as well as in the hinge.
  for (Vec2 at : {Vec2{1, 2}, Vec2{-1, 0.5f}}) {
    tip->transform.SetPosition({at.x, at.y, 0});
    hinge->OnCollisionEnter2D(ink::Collision2D(dogHitbox, own, at, {0, 0}));
    EXPECT_TRUE(scene.Drawing()->isHitPlayer);
    EXPECT_LT(ink::Distance(scene.Drawing()->collisionPoint.xy(), at), 1e-5f);
    EXPECT_LT(ink::Distance(hinge->hitPos, at), 1e-5f);
  }
  // With the joint still enabled, its pull toward the target would compete with the pin.
  EXPECT_FALSE(tip->GetComponent<ink::TargetJoint2D>()->enabled());
  // Dragged away to (3, 3), the tip is back within one frame at the latest touch, (-1, 0.5), not
  // at the first, (1, 2).
  tip->transform.SetPosition({3, 3, 0});
  scene.Frames(1);
  EXPECT_LT(ink::Distance(tip->transform.position().xy(), {-1, 0.5f}), 1e-5f);  // pinned
}

}  // namespace
