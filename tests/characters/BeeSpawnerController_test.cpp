/*
 * Checks how a hive shares out its bees, paces their release and closes. PlayHive builds the
 * level, and OnStrokeComplete starts the release. The bees are then read back in release order, so
 * a bee's index tells which dog and assembly point it should have.
 */
#include "characters/BeeSpawnerController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/BeeMovement.h"
#include "characters/Player.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "drawing/PlayScene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_mask.h"

namespace {

nlohmann::json Hive() {
  return {{"template", "Prefabs/Hive"}, {"name", "Hive"}, {"position", {0, 5}},
          {"components", {{{"type", "BeeSpawnerController"}, {"lvController", "."}}}}};
}

// A level with `dogs` dogs and one hive releasing `count` bees.
void PlayHive(PlayScene& scene, int dogs, int count) {
  // One dog stands at x = -2 and a second at x = 2, on either side of the hive at x = 0.
  std::vector<ink::Vec2> at;
  for (int i = 0; i < dogs; ++i) at.push_back({-2.0f + 4.0f * static_cast<float>(i), -4.0f});
  scene.PlayLevel(PlayScene::Level(at, nlohmann::json::array({Hive()}),
                                   {{"beeSpawnLst", {"Hive"}}, {"countOfBeePerBeehive", count}}));
}

// The hive's bees in the order they were released.
std::vector<BeeMovement*> Bees(PlayScene& scene) { return scene.Find("Hive")->GetComponentsInChildren<BeeMovement>(true); }

TEST(BeeSpawnerController, SharesBeesBetweenDogsAndSendsEachToItsAssemblyPoint) {
  struct Case {
    int dogs, count;
    std::vector<int> dogOf;  // 0 for "Dog", 1 for "Dog2"
  };
  // The first dog gets the first half, rounded down: of 7 bees, 3 go to Dog and 4 to Dog2.
  const std::vector<Case> cases = {{1, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
                                   {2, 8, {0, 0, 0, 0, 1, 1, 1, 1}},
                                   {2, 7, {0, 0, 0, 1, 1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " bees, " + std::to_string(c.dogs) + " dogs");
    PlayScene scene;
    PlayHive(scene, c.dogs, c.count);
    scene.Level()->OnStrokeComplete();
    EXPECT_FALSE(scene.Find("Hive")->GetComponent<ink::CapsuleCollider2D>()->enabled());
    // One bee leaves every 0.3 s, so 8 bees get 2.5 s, the last 0.1 s being slack.
    scene.Seconds(0.3 * c.count + 0.1);
    auto bees = Bees(scene);
    ASSERT_EQ(bees.size(), c.dogOf.size());
    EXPECT_EQ(scene.gm()->BeeCount(), c.dogOf.size());
    for (size_t i = 0; i < bees.size(); ++i) {
      EXPECT_EQ(bees[i]->player->gameObject()->name, c.dogOf[i] == 0 ? "Dog" : "Dog2") << "bee " << i;
      // Assembly points are numbered across the whole hive: with 8 bees and two dogs, the first
      // bee of Dog2 goes to P4, not P0.
      EXPECT_EQ(bees[i]->assemblyPoint->name, "P" + std::to_string(i)) << "bee " << i;
    }
    scene.Seconds(0.3);
    EXPECT_FALSE(scene.Find("Hive")->GetComponent<ink::SpriteMask>()->enabled());
  }
}

TEST(BeeSpawnerController, StoppedAfterOneSecondLeavesFourBeesAndTheMaskOn) {
  PlayScene scene;
  PlayHive(scene, 1, 8);
  scene.Level()->OnStrokeComplete();
  scene.Seconds(1.0);
  scene.Level()->StopSpawnBee();
  // Long enough for the other four bees to appear if the release were still running.
  scene.Seconds(3.0);
  EXPECT_EQ(Bees(scene).size(), 4u);
  // The mask goes off after a full release, but not after one cut short.
  EXPECT_TRUE(scene.Find("Hive")->GetComponent<ink::SpriteMask>()->enabled());
}

TEST(BeeSpawnerController, HiveWithoutDogsStaysShut) {
  PlayScene scene;
  PlayHive(scene, 0, 8);
  scene.Level()->OnStrokeComplete();
  scene.Seconds(3.0);
  EXPECT_TRUE(Bees(scene).empty());
}

}  // namespace
