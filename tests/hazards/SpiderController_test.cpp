/*
 * Checks the spider's drop on stroke completion, its climb back to the height it woke at, and what
 * it does on contact. The contact test calls the trigger and collision callbacks directly with
 * bodies made for the purpose, so the result hangs on tags and earlier catches, not on physics
 * overlaps.
 */
#include "hazards/SpiderController.h"

#include <gtest/gtest.h>

#include "flow/LevelController.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "hazards/HazardTestLevel.h"

namespace {

class SpiderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hazard_test::Play(scene, {hazard_test::Thing("Spider", "Spider", {2.5f, 2}, "SpiderController")});
    spider = scene.Find("Spider")->GetComponent<SpiderController>();
  }
  // A dynamic body tagged `tag` with a collider.
  ink::Collider2D* Body(const std::string& tag) {
    ink::GameObject* g = scene.engine().CreateObject(tag);
    g->tag = tag;
    // Without gravity the body does not fall by itself.
    g->AddComponent<ink::Rigidbody2D>()->gravityScale = 0;
    return g->AddComponent<ink::CircleCollider2D>();
  }
  float Y() const { return spider->transform().position().y; }
  PlayScene scene;
  SpiderController* spider = nullptr;
};

TEST_F(SpiderTest, DropsWhenDrawingCompletesAndClimbsBack) {
  // Its height is read when it wakes, inside the copy, before the game scales the level.
  const float top = spider->oldPosY;
  EXPECT_FLOAT_EQ(top, 2.0f);
  scene.Level()->OnStrokeComplete();
  // From 2 the spider drops 5 units to -3 by 1.2 s, and 2.3 s after the stroke it is back at 2.
  scene.Seconds(1.2);
  EXPECT_NEAR(Y(), top - 5.0f, 0.15f);
  scene.Seconds(1.1);  // back up (the default easing)
  EXPECT_NEAR(Y(), top, 0.1f);
  EXPECT_EQ(spider->rig->bodyType, ink::RigidbodyType2D::Static);
}

TEST_F(SpiderTest, BeesDoNotScareItAndItCatchesOneBodyOnly) {
  scene.Level()->OnStrokeComplete();
  // Stops in mid drop, so a spider scared by the bee would show up above this height.
  scene.Seconds(0.6);
  const float falling = Y();
  spider->OnTriggerEnter2D(*Body("bee"));
  scene.Seconds(0.2);
  EXPECT_LT(Y(), falling);  // still dropping

  ink::Collider2D* first = Body("drawingobject");
  spider->OnTriggerEnter2D(*first);
  // The catch hangs the body on the spider and makes it static, so it travels with its parent on
  // the way up.
  EXPECT_EQ(first->gameObject()->transform.parent(), &spider->transform());
  EXPECT_EQ(first->attachedRigidbody()->bodyType, ink::RigidbodyType2D::Static);
  EXPECT_TRUE(scene.Level()->IsSpiderHit);
  const float caught = Y();
  scene.Seconds(0.3);
  EXPECT_GT(Y(), caught);  // retreating

  // This contact comes through the collision callback and the first through the trigger, so the
  // limit of one catch must hold across both.
  ink::Collider2D* second = Body("drawingobject");
  spider->OnCollisionEnter2D(ink::Collision2D(second, spider->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
  EXPECT_EQ(second->gameObject()->transform.parent(), nullptr);
  EXPECT_EQ(second->attachedRigidbody()->bodyType, ink::RigidbodyType2D::Dynamic);
}

}  // namespace
