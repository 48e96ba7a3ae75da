// Hazards and movers wait for the level's stroke: each wakes through its draw-complete
// handler, and none acts before it.
#include "vocabulary/LevelContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "hazards/HazardTestLevel.h"

namespace {

using ink::RigidbodyType2D;

// One prefab with the body type expected on either side of OnStrokeComplete. The second type is
// read right after that call, with no frame run between, so a handler that deferred its wake to a
// later frame would fail.
struct WakeCase {
  const char* prefab;
  const char* component;
  nlohmann::json fields;
  RigidbodyType2D before, after;  // the body type on either side of the stroke's end
};

TEST(DrawCompleteHandler, HazardsHoldStillUntilTheStrokeIsDone) {
  const std::vector<WakeCase> cases = {
      {"Box", "BoxController", nlohmann::json::object(), RigidbodyType2D::Static, RigidbodyType2D::Dynamic},
      {"Spike", "SpikeController", nlohmann::json::object(), RigidbodyType2D::Static, RigidbodyType2D::Dynamic},
      // On a plank that falls by itself, a box holds it still while the player draws; a spike does not.
      {"Plank", "BoxController", nlohmann::json::object(), RigidbodyType2D::Static, RigidbodyType2D::Dynamic},
      {"Plank", "SpikeController", nlohmann::json::object(), RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic},
      {"Chaser", "MoveFollowTargetX", {{"target", "Dog"}}, RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic},
      {"Bomb", "BombController", nlohmann::json::object(), RigidbodyType2D::Static, RigidbodyType2D::Dynamic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " on " + c.prefab);
    PlayScene scene;
    hazard_test::Play(scene, {hazard_test::Thing(c.prefab, "Thing", {2, 2}, c.component, c.fields)});
    auto* rb = scene.Find("Thing")->GetComponent<ink::Rigidbody2D>();
    scene.Seconds(0.5);
    EXPECT_EQ(rb->bodyType, c.before);
    scene.Level()->OnStrokeComplete();
    EXPECT_EQ(rb->bodyType, c.after);
  }
}

TEST(DrawCompleteHandler, NoDrawMarkerHidesAndADestroyedOneIsLeftOut) {
  PlayScene scene;
  hazard_test::Play(scene, {hazard_test::Thing("Forbid", "Marker", {2, 2}, "ForbidController"),
                            hazard_test::Thing("Forbid", "Gone", {-2, 2}, "ForbidController")});
  ink::GameObject* marker = scene.Find("Marker");
  ink::Destroy(scene.Find("Gone"));
  // This frame lets the destruction take effect, so the stroke ends in a level that has already
  // lost one of its two markers.
  scene.Frames(1);
  scene.Level()->OnStrokeComplete();
  EXPECT_FALSE(marker->GetComponent<ink::BoxCollider2D>()->enabled());
  // Each child's own active flag is checked, as the marker object itself need not be inactive.
  for (int i = 0; i < marker->transform.childCount(); ++i)
    EXPECT_FALSE(marker->transform.GetChild(i)->gameObject()->activeSelf());
}

TEST(DrawCompleteHandler, ChaserHuntsTheDogDownAndTheLevelIsLost) {
  PlayScene scene;
  hazard_test::Play(scene, {hazard_test::Thing("Chaser", "Chaser", {-2.5f, 2}, "MoveFollowTargetX", {{"target", "Dog"}})});
  ink::GameObject* chaser = scene.Find("Chaser");
  // Both positions are taken from the running scene before the wait. The dog's stays a fixed
  // reference, so the later distances measure only how far the chaser came.
  const ink::Vec2 start = chaser->transform.position().xy();
  const ink::Vec2 dog = scene.Find("Dog")->transform.position().xy();
  scene.Seconds(1.0);
  EXPECT_EQ(chaser->transform.position().xy(), start);  // still until the stroke is done
  scene.Level()->OnStrokeComplete();
  scene.Seconds(0.5);
  // The gap must close by more than 0.3 units, which keeps a small settling movement from counting
  // as a chase.
  EXPECT_LT(ink::Distance(chaser->transform.position().xy(), dog), ink::Distance(start, dog) - 0.3f);
  scene.Seconds(4.0);
  EXPECT_EQ(scene.gm()->gameStage, GameStage::lose);  // an "enemy" touching the dog
}

}  // namespace
