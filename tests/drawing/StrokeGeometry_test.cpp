#include "drawing/StrokeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using ink::Vec2;

namespace {

void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << "vertex " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << "vertex " << i;
  }
}

}  // namespace

TEST(StrokeOutline, SamplingVariantPutsTheLastPairStraightAboveAndBelow) {
  // A rightward segment: the first pair is perpendicular to it (the side turned by a
  // quarter turn from next-to-this points down), the last point has no successor.
  std::vector<Vec2> spine{{0, 0}, {1, 0}};
  std::vector<Vec2> outline;
  float angle = 0;
  stroke::BuildOutlineSampling(spine, 0.2f, 0.4f, angle, outline);
  ExpectPoints(outline, {{1, -0.2f}, {0, 0.1f}, {0, -0.1f}, {1, 0.2f}});
  EXPECT_FLOAT_EQ(angle, stroke::kQuarterTurn);
  EXPECT_EQ(spine.size(), 2u);  // the spine is left as it was
}

TEST(StrokeOutline, SamplingVariantTapersWidthAlongTheSpine) {
  // An upward spine of three points: offsets run along x, widths 0.2, 0.3, 0.4.
  std::vector<Vec2> spine{{0, 0}, {0, 1}, {0, 2}};
  std::vector<Vec2> outline;
  float angle = 0;
  stroke::BuildOutlineSampling(spine, 0.2f, 0.4f, angle, outline);
  // Direction next->this is (0,-1), turned a quarter: (1, 0).
  // The last point's pair is offset along y.
  ExpectPoints(outline, {{0, 1.8f}, {-0.15f, 1}, {-0.1f, 0}, {0.1f, 0}, {0.15f, 1}, {0, 2.2f}});
}

// Growing the outline point by point gives, bit for bit, the outline built from the
// whole spine: with one width, with a taper, and from an outline of another spine.
TEST(StrokeOutline, ExtendingPointByPointMatchesBuildingAfresh) {
  struct Case {
    const char* name;
    float widthStart, widthEnd;
    bool staleOutline;
  };
  for (const Case& c : {Case{"one width", 0.2f, 0.2f, false}, Case{"taper", 0.1f, 0.4f, false},
                        Case{"stale outline", 0.2f, 0.2f, true}}) {
    std::vector<Vec2> spine{{0, 0}};
    std::vector<Vec2> grown;
    float grownAngle = 0;
    for (int i = 1; i < 40; ++i) {
      const float x = static_cast<float>(i);
      spine.push_back({0.1f * x, 0.3f * std::sin(0.5f * x)});
      if (i % 3 == 0) spine.push_back(spine.back());  // a repeated point
      if (c.staleOutline && i == 20) grown.pop_back();
      stroke::ExtendOutlineSampling(spine, c.widthStart, c.widthEnd, grownAngle, grown);
      std::vector<Vec2> fresh;
      float freshAngle = 0;
      stroke::BuildOutlineSampling(spine, c.widthStart, c.widthEnd, freshAngle, fresh);
      ASSERT_EQ(grown, fresh) << c.name << ", " << spine.size() << " points";
      EXPECT_EQ(grownAngle, freshAngle) << c.name;
    }
  }
}

TEST(StrokeOutline, ReleaseVariantKeepsTheLastSampledAngleAndSkipsTheReleasePoint) {
  struct Case {
    const char* name;
    std::vector<Vec2> spine;  // last entry is the release point
    std::vector<Vec2> want;
  };
  const std::vector<Case> cases = {
      // Two sampled points plus the release point: both pairs perpendicular to the
      // single sampled segment, whatever direction the release point lies in.
      {"two sampled points", {{0, 0}, {1, 0}, {5, 7}}, {{1, 0.2f}, {0, 0.1f}, {0, -0.1f}, {1, -0.2f}}},
      {"three sampled points", {{0, 0}, {0, 1}, {1, 1}, {9, 9}},
       {{1, 1.2f}, {0, 1.15f}, {-0.1f, 0}, {0.1f, 0}, {0, 0.85f}, {1, 0.8f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> outline;
    float angle = 99;
    stroke::BuildOutlineRelease(c.spine, 0.2f, 0.4f, angle, outline);
    ExpectPoints(outline, c.want);
  }
}

TEST(StrokeOutline, ReleaseVariantWithOneSampledPointUsesTheCarriedAngle) {
  std::vector<Vec2> spine{{0, 0}, {3, 3}};
  std::vector<Vec2> outline;
  float angle = 0;  // offset along +x
  stroke::BuildOutlineRelease(spine, 0.2f, 0.4f, angle, outline);
  ExpectPoints(outline, {{-0.1f, 0}, {0.1f, 0}});
  stroke::BuildOutlineRelease({{0, 0}}, 0.2f, 0.4f, angle, outline);
  EXPECT_TRUE(outline.empty());
}

TEST(StrokeCenterOfMass, EachSegmentWeighsByItsLengthTimesPrecision) {
  struct Case {
    const char* name;
    std::vector<Vec2> spine;  // last entry is the release point
    int precision;
    Vec2 sum;
    int count;
  };
  const std::vector<Case> cases = {
      {"precision 0 adds each midpoint once", {{0, 0}, {2, 0}, {2, 2}, {50, 50}}, 0, {3, 1}, 2},
      {"precision 10, length 0.25: three times", {{0, 0}, {0.25f, 0}, {9, 9}}, 10, {0.375f, 0}, 3},
      {"negative precision adds nothing", {{0, 0}, {1, 0}, {2, 0}}, -1, {0, 0}, 0},
      {"the release segment is left out", {{0, 0}, {1, 0}}, 4, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 sum{};
    std::int32_t count = 0;
    stroke::AddSegmentMidpoints(c.spine, static_cast<int>(c.spine.size()) - 1, c.precision, sum, count);
    EXPECT_NEAR(sum.x, c.sum.x, 1e-5f);
    EXPECT_NEAR(sum.y, c.sum.y, 1e-5f);
    EXPECT_EQ(count, c.count);
  }
}

TEST(StrokeCenterOfMass, AbsurdPrecisionStaysBounded) {
  Vec2 sum{};
  std::int32_t count = 0;
  stroke::AddSegmentMidpoints({{0, 0}, {1000, 0}, {1, 1}}, 2, 2000000000, sum, count);
  EXPECT_GT(count, 0);
  EXPECT_NEAR(sum.x / static_cast<float>(count), 500.0f, 1e-2f);
}

TEST(StrokeMass, PointCountAndScale) {
  struct Case {
    float templateMass;
    int spineCount;
    bool dynamicMass;
    float massScale;
    float want;
  };
  const std::vector<Case> cases = {
      {1, 9, true, 0.5f, 4.5f},   // (1 + 8) x 0.5
      {1, 2, true, 0.5f, 0.5f},   // fewer than 3 points: no point-count mass
      {1, 9, false, 2.5f, 2.5f},  // fixed mass, whatever the length
      {1, 300, false, 2.5f, 2.5f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(stroke::ScaleMass(stroke::AddPointCountMass(c.templateMass, c.spineCount - 1, c.spineCount,
                                                                 c.dynamicMass),
                                      c.dynamicMass, c.massScale),
                    c.want)
        << c.spineCount << " points, dynamic " << c.dynamicMass;
}
