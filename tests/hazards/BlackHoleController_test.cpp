/*
 * Plays a dog at x 0 and a black hole at x 3, and checks that the pull starts only when the stroke
 * ends.
 */
#include "hazards/BlackHoleController.h"

#include <gtest/gtest.h>

#include "flow/LevelController.h"
#include "hazards/HazardTestLevel.h"

TEST(BlackHoleController, PullsItsDogsOnlyOnceDrawingIsComplete) {
  PlayScene scene;
  hazard_test::Play(scene, {hazard_test::Thing("BlackHole", "Hole", {3, -4.65f}, "BlackHoleController",
                                               {{"dogs", {"Dog"}}})});
  ink::GameObject* dog = scene.Find("Dog");
  const float x0 = dog->transform.position().x;
  // Twice as long as the wait after the stroke, so an early pull would show.
  scene.Seconds(1.0);
  EXPECT_FLOAT_EQ(dog->transform.position().x, x0);
  scene.Level()->OnStrokeComplete();
  scene.Seconds(0.5);
  EXPECT_GT(dog->transform.position().x, x0 + 0.5f);  // towards the hole on the right
}
