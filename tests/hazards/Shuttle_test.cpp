/*
 * Plays a level with one MoveY wall, once looping and once not, and samples its height before the
 * stroke, at the far end, back at the start and a second later.
 */
#include "hazards/Shuttle.h"

#include <gtest/gtest.h>

#include "flow/LevelController.h"
#include "hazards/HazardTestLevel.h"

namespace {

// A wall carrying MoveY (time 2, far end 3 world units above its start).
ink::GameObject* PlayShuttle(PlayScene& scene, bool loop) {
  hazard_test::Play(scene, {hazard_test::Thing("Wall", "Lift", {-2.5f, 0}, "MoveY",
                                               {{"endValue", 3.0}, {"time", 2.0}, {"loop", loop}})});
  return scene.Find("Lift");
}

TEST(Shuttle, MoveYMakesOneTripInTwiceItsTimeAndLoopsOnlyWhenAsked) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "once");
    PlayScene scene;
    ink::GameObject* lift = PlayShuttle(scene, loop);
    const float start = lift->GetComponent<MoveY>()->startPoint;
    scene.Seconds(1.0);
    EXPECT_FLOAT_EQ(lift->transform.position().y, 0.0f);  // waits for the stroke
    scene.Level()->OnStrokeComplete();
    scene.Seconds(2.0);
    EXPECT_NEAR(lift->transform.position().y, 3.0f, 0.05f);
    scene.Seconds(2.0);
    EXPECT_NEAR(lift->transform.position().y, start, 0.05f);
    // Five seconds after the stroke: a stroke time of 2 puts the first trip's end at 4, so a
    // looping lift is halfway in time to its far end again while the other rests.
    scene.Seconds(1.0);
    if (loop) EXPECT_GT(lift->transform.position().y, start + 0.5f);  // out again
    else EXPECT_NEAR(lift->transform.position().y, start, 1e-4f);
  }
}

}  // namespace
