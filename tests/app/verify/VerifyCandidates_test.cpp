// The shapes the bot tries, placed from a layout: what a player would draw without
// studying the level, and the careless dashes spread over the whole view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/verify/verify_candidates.h"

namespace {

// The campaign's view, one dog standing at `dogY` over ground whose top is `groundY`
// except right under the dog (a pedestal when the ground is lower), one hive to its right.
app::LevelLayout Layout(float dogY, float groundY) {
  app::LevelLayout layout;
  layout.viewMin = {-3.6f, -6.4f};
  layout.viewMax = {3.6f, 6.4f};
  layout.dogs = {{0, dogY}};
  layout.hives = {{2.5f, dogY - 0.08f}};  // level with the dog's middle
  // One list per dog, with 2 * kGroundSamples + 1 heights and the dog at the middle index. The
  // seven samples within 3 of the middle get the dog's own footing, dogY - 0.44. With dogY -4 that
  // is -4.44, so passing -4.44 as groundY gives level ground.
  std::vector<float>& beside = layout.groundBeside.emplace_back();
  for (int i = 0; i <= 2 * app::kGroundSamples; ++i)
    beside.push_back(std::abs(i - app::kGroundSamples) <= 3 ? dogY - 0.44f : groundY);
  return layout;
}

// Searching backwards from position 0 can only match at the very start, so this is a prefix test.
// The order of the list is kept.
std::vector<app::Candidate> Named(const std::vector<app::Candidate>& list, const std::string& prefix) {
  std::vector<app::Candidate> out;
  for (const app::Candidate& c : list)
    if (c.name.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// The list must not be empty, because the first point is read before the loop.
float Lowest(const std::vector<ink::Vec2>& points) {
  float y = points.front().y;
  for (ink::Vec2 p : points) y = std::min(y, p.y);
  return y;
}

// Both ends of a shape must rest 0.05 above the ground beside the dog, not above its footing: at
// -5.45 for the pedestal case. The highest control must be above -3.7, or the shape would not pass
// over the dog at -4.
TEST(VerifyCandidates, DomesAndBoxesStandOnTheGroundBesideTheDog) {
  struct Case {
    const char* what;
    float groundY;
    size_t domes;
  } cases[] = {
      {"level ground: the arches already are those domes", -4.44f, 0},
      {"a pedestal: the feet reach down beside it", -5.5f, 3},
  };
  for (const Case& c : cases) {
    const std::vector<app::Candidate> family = app::SimpleFamily(Layout(-4.0f, c.groundY), {0.5});
    const std::vector<app::Candidate> domes = Named(family, "dome"), boxes = Named(family, "box");
    EXPECT_EQ(domes.size(), c.domes) << c.what;
    ASSERT_EQ(boxes.size(), 2u) << c.what;
    // On level ground the dome list is empty, so only the boxes are measured there.
    for (const std::vector<app::Candidate>* shapes : {&domes, &boxes})
      for (const app::Candidate& shape : *shapes) {
        EXPECT_NEAR(shape.controls.front().y, c.groundY + 0.05f, 1e-4f) << c.what << ": " << shape.name;
        EXPECT_NEAR(shape.controls.back().y, c.groundY + 0.05f, 1e-4f) << c.what << ": " << shape.name;
        const float highest = std::max_element(shape.controls.begin(), shape.controls.end(),
                                               [](ink::Vec2 a, ink::Vec2 b) { return a.y < b.y; })->y;
        EXPECT_GT(highest, -4.0f + 0.3f) << c.what << ": " << shape.name << " goes over the dog";
      }
  }
}

TEST(VerifyCandidates, TheFamilyHasLinesAcrossTheViewLidsRingsBallsAndWalls) {
  const std::vector<app::Candidate> family = app::SimpleFamily(Layout(-4.0f, -4.44f), {0.5});
  const std::vector<app::Candidate> across = Named(family, "line"), lids = Named(family, "lid");
  ASSERT_GE(across.size(), 4u);
  // The longest lines reach from one wall to the other, at several heights.
  std::vector<float> heights;
  // The view's sides are at -3.6 and 3.6, so a line counts as reaching both walls when its ends
  // come within 0.2 of them.
  for (const app::Candidate& line : across)
    if (line.controls.front().x < -3.4f && line.controls.back().x > 3.4f) heights.push_back(line.controls.front().y);
  EXPECT_GE(heights.size(), 3u);
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()), 1.5f);
  std::vector<float> widths;
  for (const app::Candidate& lid : lids) widths.push_back(lid.controls.back().x - lid.controls.front().x);
  // unique drops only neighbours that are equal, so the widths have to be sorted first for the
  // count to be of different widths.
  std::sort(widths.begin(), widths.end());
  widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
  EXPECT_GE(widths.size(), 3u);
  // The layout has one dog and one hive, and each gets two rings.
  EXPECT_EQ(Named(family, "ring").size(), 2u + 2u) << "round the dog and round the hive";
  // A scribbled ball is dropped from above the dog.
  const std::vector<app::Candidate> balls = Named(family, "ball");
  ASSERT_EQ(balls.size(), 2u);
  // The traced points are measured here, not the controls, so the whole drawn ball has to stay
  // above -3.5.
  for (const app::Candidate& ball : balls) EXPECT_GT(Lowest(app::Trace(ball).points), -4.0f + 0.5f) << ball.name;
  // A wall between the dog and the hive on its right stands upright, on the hive's side.
  const std::vector<app::Candidate> walls = Named(family, "wall");
  ASSERT_EQ(walls.size(), 2u);
  for (const app::Candidate& wall : walls) {
    EXPECT_NEAR(wall.controls.front().x, wall.controls.back().x, 1e-4f) << wall.name;
    // The dog is at x 0 and the hive at 2.5, so a wall beyond 0.5 is on the hive's side.
    EXPECT_GT(wall.controls.front().x, 0.5f) << wall.name;
  }
}

// The low ground of the pedestal layout makes the domes and boxes reach further down, which takes
// more ink. Length is summed along the traced points, since that is the line actually drawn.
TEST(VerifyCandidates, EveryShapeFitsTheInkBudget) {
  app::LevelLayout layout = Layout(-4.0f, -5.5f);
  layout.inkBudget = 3;
  for (const app::Candidate& c : app::SimpleFamily(layout, {0.5})) {
    const std::vector<ink::Vec2> points = app::Trace(c).points;
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += ink::Distance(points[i - 1], points[i]);
    EXPECT_LE(length, 3.0f) << c.name;
  }
}

TEST(VerifyCandidates, CarelessDashesCoverTheViewAndFlankWhatCarriesAStroke) {
  app::LevelLayout layout = Layout(-4.0f, -4.44f);
  // The bomb is the counterexample: the other three kinds must each have dashes beside them, the
  // bomb none.
  layout.props = {{"teleport", {-2.4f, -1.0f}}, {"fan", {2, 1}}, {"mover", {0, 3}}, {"bomb", {1, -3}}};
  const std::vector<app::Candidate> dashes = app::CarelessDashes(layout);
  const std::vector<app::Candidate> grid = Named(dashes, "dash 0.50 grid");
  ASSERT_GE(grid.size(), 20u);
  int quadrants[4] = {};
  for (const app::Candidate& d : grid) {
    const ink::Vec2 mid = (d.controls.front() + d.controls.back()) * 0.5f;
    // Right of centre adds 1 and above centre adds 2, so a middle at (1, -2) counts in quadrant 1
    // and one at (-1, 2) in quadrant 2. A middle on an axis counts as left or below.
    ++quadrants[(mid.x > 0) + 2 * (mid.y > 0)];
    EXPECT_NEAR(ink::Distance(d.controls.front(), d.controls.back()), 0.5f, 1e-4f) << d.name;
  }
  for (int q : quadrants) EXPECT_GE(q, 4);
  for (const app::LevelProp& p : layout.props) {
    int beside = 0;
    for (const app::Candidate& d : Named(dashes, "dash 0.50 " + p.kind))
      beside += ink::Distance((d.controls.front() + d.controls.back()) * 0.5f, p.at) < 1.0f;
    // A dash is beside a prop when its middle is less than 1 unit away. Exactly two are expected,
    // so a dash missing on one side fails as surely as an extra one.
    EXPECT_EQ(beside, p.kind == "bomb" ? 0 : 2) << p.kind;
  }
}

}  // namespace
