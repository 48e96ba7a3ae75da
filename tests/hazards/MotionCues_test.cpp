/*
 * Plays one level for each kind of mover and checks that the cue worked out before the stroke
 * covers where the mover will go, while the mover itself stays put. Each case pairs a level object
 * with a function that gives the world point to be reached, and the cue is judged by its world
 * bounds. A second test covers levels where nothing will move, whose bounds must have no size.
 */
#include "hazards/MotionCues.h"

#include <gtest/gtest.h>

#include "flow/LevelController.h"
#include "hazards/Teleport.h"
#include "hazards/HazardTestLevel.h"

namespace {

ink::Vec2 At(PlayScene& scene, const std::string& name) { return scene.Find(name)->transform.position().xy(); }

ink::Bounds2 CueBounds(PlayScene& scene) {
  scene.Frames(1);  // the cues are worked out when the level starts
  auto* cues = scene.Level()->GetComponent<MotionCues>();
  EXPECT_NE(cues, nullptr) << "every level gets its cues";
  // Empty bounds let the caller carry on when the component is missing. They look the same as a
  // level with nothing to show, so the expectation above is what tells the two apart.
  return cues ? cues->WorldBounds() : ink::Bounds2{};
}

// The exit is a child of the teleport, so its position (4, -3) is relative to it, while the endPos
// path starts from the level's root.
nlohmann::json TeleportWithExit() {
  nlohmann::json tp = hazard_test::Thing("Teleport", "Teleport", {-2, 2});
  tp["components"] = {{{"type", "Teleport"}, {"endPos", "Teleport/Exit"}}};
  tp["children"] = {{{"template", "Prefabs/TeleportExit"}, {"name", "Exit"}, {"position", {4, -3}}}};
  return tp;
}

}  // namespace

// Where each mover will go is inside the picture before the stroke, and nothing has moved.
TEST(MotionCues, ReachWhereEachMoverWillGoBeforeAnythingMoves) {
  struct Case {
    const char* name;
    nlohmann::json thing;
    const char* mover;
    // The world point the cue must reach, from the mover's place.
    ink::Vec2 (*reach)(ink::Vec2 mover, PlayScene& scene);
  };
  // Movers with an endValue must reach that coordinate and keep the other: the lift at (-2.5, 0)
  // with endValue 3 needs (-2.5, 3). The chaser's cue need only cover the point halfway to the
  // dog: from (-2.5, 2) to a dog at (0, -4.65), that is (-1.25, -1.325).
  const Case cases[] = {
      {"lift", hazard_test::Thing("Wall", "Lift", {-2.5f, 0}, "MoveY", {{"endValue", 3.0}}), "Lift",
       [](ink::Vec2 m, PlayScene&) { return ink::Vec2{m.x, 3.0f}; }},
      {"sweeper", hazard_test::Thing("Platform", "Sweeper", {-2, -2}, "MoveX", {{"endValue", 2.5}}), "Sweeper",
       [](ink::Vec2 m, PlayScene&) { return ink::Vec2{2.5f, m.y}; }},
      {"spider", hazard_test::Thing("Spider", "Spider", {2.5f, 2}, "SpiderController"), "Spider",
       [](ink::Vec2 m, PlayScene&) { return m - ink::Vec2{0, 4.9f}; }},
      {"chaser", hazard_test::Thing("Chaser", "Chaser", {-2.5f, 2}, "MoveFollowTargetX", {{"target", "Dog"}}),
       "Chaser", [](ink::Vec2 m, PlayScene& s) { return (m + At(s, "Dog")) * 0.5f; }},
      {"portal", TeleportWithExit(), "Teleport", [](ink::Vec2, PlayScene& s) {
         return s.Find("Teleport")->GetComponent<Teleport>()->endPos.get()->transform.position().xy();
       }},
      {"fan", hazard_test::Thing("Fan", "Fan", {3, -4.6f}, "FanController", {{"force", {-20, 0}}}), "Fan",
       [](ink::Vec2 m, PlayScene&) { return m - ink::Vec2{2.5f, 0}; }},
      {"black hole", hazard_test::Thing("BlackHole", "Hole", {3, 0}, "BlackHoleController", {{"dogs", {"Dog"}}}),
       "Hole", [](ink::Vec2 m, PlayScene&) { return m + ink::Vec2{1.0f, 1.0f}; }},
      {"hanging box", hazard_test::Thing("Box", "Box", {2, 2}, "BoxController"), "Box",
       [](ink::Vec2 m, PlayScene&) { return m - ink::Vec2{0, 0.6f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScene scene;
    hazard_test::Play(scene, {c.thing});
    // Read before CueBounds runs its frame, so the comparison at the end covers that frame as well
    // as the second that follows.
    const ink::Vec2 placed = At(scene, c.mover);
    const ink::Bounds2 cue = CueBounds(scene);
    EXPECT_TRUE(cue.Contains(c.reach(placed, scene)))
        << "cue spans (" << cue.min.x << ", " << cue.min.y << ") - (" << cue.max.x << ", " << cue.max.y << ")";
    scene.Seconds(1.0);
    const ink::Vec2 now = At(scene, c.mover);
    EXPECT_NEAR(now.x, placed.x, 1e-4f);
    EXPECT_NEAR(now.y, placed.y, 1e-4f);
  }
}

// Something that stands on the ground, or nothing moving at all, gets no cue.
TEST(MotionCues, NothingToShowWhenNothingWillMove) {
  for (bool withBox : {false, true}) {
    SCOPED_TRACE(withBox ? "a box on the ground" : "an empty level");
    PlayScene scene;
    nlohmann::json things = nlohmann::json::array();
    // The ground's top is at -5.2; the box is 0.8 tall.
    if (withBox) things.push_back(hazard_test::Thing("Box", "Box", {2, -4.8f}, "BoxController"));
    // The box's lower edge is at -4.8 - 0.4 = -5.2, level with the ground, so it has no fall to
    // show. The hanging box of the test above starts at y 2 and does get a cue.
    hazard_test::Play(scene, things);
    const ink::Bounds2 cue = CueBounds(scene);
    EXPECT_EQ(cue.size().x, 0.0f);
    EXPECT_EQ(cue.size().y, 0.0f);
  }
}
