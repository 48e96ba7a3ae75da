/*
 * Checks one bee from its release to its removal, in a level with one dog below one hive.
 * Finishing the stroke opens the hive; the bee flies out to its assembly point, then heads for the
 * dog. Collisions are handed straight to OnCollisionEnter2D, so each tag's effect is tested
 * without steering the bee into anything.
 */
#include "characters/BeeMovement.h"

#include <gtest/gtest.h>

#include "characters/Player.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "drawing/PlayScene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace {

class BeeMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.PlayLevel(PlayScene::Level(
        {{0, -4.65f}}, {{{"template", "Prefabs/Hive"}, {"name", "Hive"}, {"position", {0, 5}},
                         {"components", {{{"type", "BeeSpawnerController"}, {"lvController", "."}}}}},
                        {{"template", "Prefabs/Ground"}, {"name", "Ground"}, {"position", {0, -6.2}}, {"scale", {9, 2, 1}}}},
        {{"beeSpawnLst", {"Hive"}}, {"countOfBeePerBeehive", 1}}));
    // The hive releases nothing until the stroke is complete, and the bee exists only after the
    // next frame, so it is looked up last.
    scene.Level()->OnStrokeComplete();
    scene.Frames(1);
    bee = scene.Find("Hive")->GetComponentInChildren<BeeMovement>();
  }
  void Touch(const std::string& tag) {
    ink::GameObject* g = scene.engine().CreateObject(tag);
    g->tag = tag;
    auto* c = g->AddComponent<ink::CircleCollider2D>();
    bee->OnCollisionEnter2D(ink::Collision2D(c, bee->GetComponent<ink::Collider2D>(), {0, 0}, {0, 0}));
  }
  // True when the target matches one of the dog's randomTarget points in x and y; depth is
  // ignored.
  bool AtAnAimingPoint(ink::Vec3 target) const {
    for (const auto& aim : bee->player->randomTarget)
      if (ink::Distance(aim->transform.position().xy(), target.xy()) < 1e-4f) return true;
    return false;
  }
  PlayScene scene;
  BeeMovement* bee = nullptr;
};

TEST_F(BeeMovementTest, FliesOutThenHomesInOnTheDog) {
  ASSERT_NE(bee, nullptr);
  EXPECT_FALSE(bee->isCompleteMoveTween);
  EXPECT_LT(ink::Distance(bee->aimPoint.xy(), bee->player->FirstTarget()), 0.05f);  // the dog settles a little
  scene.Seconds(0.52);
  EXPECT_TRUE(bee->isCompleteMoveTween);
  EXPECT_TRUE(bee->isForceToTarget);
  EXPECT_LT(ink::Distance(bee->transform().position().xy(), bee->assemblyPoint->transform.position().xy()), 0.5f);
  const float before = ink::Distance(bee->transform().position().xy(), bee->player->FirstTarget());
  // With the 0.52 s above, the bee is now just over 1.5 s old, past its timed re-aim.
  scene.Seconds(1.0);
  EXPECT_LT(ink::Distance(bee->transform().position().xy(), bee->player->FirstTarget()), before);
  EXPECT_TRUE(bee->isHitSomething);  // re-aimed once at 1.5 s of age
  EXPECT_TRUE(AtAnAimingPoint(bee->aimPoint) || bee->completeMoveCase);
}

TEST_F(BeeMovementTest, BumpingReaimsAndAnEnemyRemovesTheBee) {
  for (const char* tag : {"drawingobject", "Wall", "thorn", "doge"}) {
    SCOPED_TRACE(tag);
    // Both flags are cleared for each tag, or the first bump would let the later ones pass.
    bee->isCompleteMoveTween = bee->completeMoveCase = false;
    Touch(tag);
    EXPECT_TRUE(bee->isCompleteMoveTween);
    EXPECT_TRUE(bee->completeMoveCase);
    EXPECT_TRUE(AtAnAimingPoint(bee->aimPoint));
  }
  Touch("bee");  // nothing to do with other bees
  EXPECT_EQ(scene.gm()->BeeCount(), 1u);
  Touch("enemy");
  // The count is read a frame after the touch.
  scene.Frames(1);
  EXPECT_EQ(scene.gm()->BeeCount(), 0u);
  EXPECT_FALSE(bee->gameObject()->activeSelf());
}

}  // namespace
