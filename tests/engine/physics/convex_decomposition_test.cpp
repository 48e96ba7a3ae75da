/*
 * Checks that outlines are cut into convex pieces that Box2D takes and that together fill the same
 * region. One test feeds a table of good and broken outlines through DecomposePolygon into a real
 * body, comparing piece counts and areas. Another samples self-crossing strokes on a grid, with
 * Winding as the reference and Covered as the answer. The last two test the hull and polyline
 * clean-up on their own.
 */
#include "engine/physics/convex_decomposition.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/physics_settings.h"

namespace {

using ink::Vec2;
using ink::physics::ConvexPiece;
using ink::physics::DecomposePolygon;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// SignedArea2 is twice the area with a sign for the direction of travel, so the result is the same
// for clockwise and counter-clockwise outlines.
float Area(const std::vector<Vec2>& v) { return 0.5f * std::fabs(ink::physics::SignedArea2(v)); }

// The piece bounds are inclusive, and 0 to 0 means the outline must be refused altogether.
struct OutlineCase {
  std::string name;
  std::vector<Vec2> outline;
  int minPieces, maxPieces;
  float area;  // expected covered area, < 0 when not checked
};

// The lower edge alternates between 0 and 1, the upper between 3 and 2. The height is 3 at even x
// and 1 at odd x, 2 on average, so over a width of 10 the area is 20.
std::vector<Vec2> Zigzag() {
  std::vector<Vec2> v;
  for (int i = 0; i <= 10; ++i) v.push_back({static_cast<float>(i), i % 2 ? 1.0f : 0.0f});
  for (int i = 10; i >= 0; --i) v.push_back({static_cast<float>(i), i % 2 ? 2.0f : 3.0f});
  return v;
}

// The outline a curling drawn stroke makes: two offset sides of a spiral.
std::vector<Vec2> CurledStroke() {
  std::vector<Vec2> left, right;
  for (int i = 0; i < 120; ++i) {
    const float fi = static_cast<float>(i);
    // The angle reaches 14.28, over two turns. A turn widens the radius by only about 0.52 while
    // the stroke is 0.6 wide, so neighbouring turns overlap and the outline crosses itself.
    float a = fi * 0.12f, r = 0.5f + 0.01f * fi;
    Vec2 p{r * std::cos(a), r * std::sin(a)};
    Vec2 n{std::cos(a), std::sin(a)};
    left.push_back(p - n * 0.3f);
    right.push_back(p + n * 0.3f);
  }
  // One side reversed and then the other forward gives a single closed ring; with both forward,
  // the joining edges would cut across the stroke.
  std::vector<Vec2> v(left.rbegin(), left.rend());
  v.insert(v.end(), right.begin(), right.end());
  return v;
}

// A drawn stroke along a gentle arc: the outline runs down one side and back up the other.
std::vector<Vec2> ArcStroke() {
  std::vector<Vec2> left, right;
  for (int i = 0; i < 150; ++i) {
    // The angle ends at 1.49, less than a quarter turn, so this outline never meets itself and its
    // shoelace area is the area to be covered.
    float a = static_cast<float>(i) * 0.01f;
    Vec2 p{4 * std::cos(a), 4 * std::sin(a)};
    Vec2 n{std::cos(a), std::sin(a)};
    left.push_back(p - n * 0.1f);
    right.push_back(p + n * 0.1f);
  }
  std::vector<Vec2> v(left.rbegin(), left.rend());
  v.insert(v.end(), right.begin(), right.end());
  return v;
}

const std::vector<OutlineCase>& Cases() {
  // Unusable vertices are expected to be dropped, not to spoil the whole outline: without its NaN
  // or huge corner the square still gives one piece of area 1. The L is a 2x2 square less a 1x1
  // corner, hence 3. An area of -1 skips the area check.
  static const std::vector<OutlineCase> cases = {
      {"convex square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, 1.0f},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1, 1.0f},
      {"convex 12-gon", [] {
         std::vector<Vec2> v;
         // Steps of 0.5236 are 30 degrees. Twelve corners are more than one Box2D polygon holds,
         // so even this convex outline needs at least two pieces.
         for (float i = 0; i < 12; ++i) v.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
         return v;
       }(), 2, 3, -1},
      {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 2, 3.0f},
      {"zig-zag", Zigzag(), 4, 20, 20.0f},
      {"repeated points", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1.001f}, {0, 1}, {0, 0}}, 1, 1, 1.0f},
      {"collinear points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}}, 1, 1, 1.0f},
      {"all collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, 0, 0},
      {"tiny", {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}, {0, 0.001f}}, 0, 0, 0},
      {"sliver", {{0, 0}, {1, 0}, {1, 1e-7f}, {0, 1e-7f}}, 0, 0, 0},
      {"NaN vertex", {{0, 0}, {1, 0}, {kNaN, 0.5f}, {1, 1}, {0, 1}}, 1, 1, 1.0f},
      {"huge vertex", {{0, 0}, {1, 0}, {1e9f, 1e9f}, {1, 1}, {0, 1}}, 1, 1, 1.0f},
      {"all NaN", {{kNaN, kNaN}, {kNaN, 0}, {0, kNaN}}, 0, 0, 0},
      {"empty", {}, 0, 0, 0},
      {"one point", {{1, 1}}, 0, 0, 0},
      {"bow-tie (self-intersecting)", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 4, -1},
      {"arc stroke", ArcStroke(), 10, 300, Area(ArcStroke())},
      {"curled stroke (self-intersecting)", CurledStroke(), 10, 400, -1},
  };
  return cases;
}

TEST(ConvexDecomposition, SplitsOutlinesIntoPiecesBox2DAccepts) {
  // Every piece goes into a real Box2D body: an assert there aborts the whole run.
  b2World world({0, -10});
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  b2Body* body = world.CreateBody(&bd);
  for (const OutlineCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::vector<ConvexPiece> pieces = DecomposePolygon(c.outline);
    EXPECT_GE(static_cast<int>(pieces.size()), c.minPieces);
    EXPECT_LE(static_cast<int>(pieces.size()), c.maxPieces);
    float area = 0;
    for (const ConvexPiece& p : pieces) {
      // These two are ASSERTs so that a piece with a bad vertex count ends the test before it
      // reaches Box2D.
      ASSERT_GE(p.size(), 3u);
      ASSERT_LE(p.size(), static_cast<size_t>(ink::physics::kMaxPolygonVertices));
      // An equal size shows that no vertex was welded away or found to lie inside the hull.
      EXPECT_EQ(ink::physics::Box2DHull(p).size(), p.size()) << "a piece is its own hull";
      area += Area(p);
      std::vector<b2Vec2> pts;
      for (Vec2 q : p) pts.push_back({q.x, q.y});
      b2PolygonShape shape;
      shape.Set(pts.data(), static_cast<int32>(pts.size()));
      body->CreateFixture(&shape, 1.0f);
    }
    if (c.area >= 0) {
      // A gap lowers the sum and an overlap raises it.
      EXPECT_NEAR(area, c.area, 1e-3f) << "pieces cover the outline exactly once";
    }
  }
  world.Step(0.02f, 8, 3);
}

// How often the outline winds around p: nonzero inside.
int Winding(const std::vector<Vec2>& v, Vec2 p) {
  int w = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    Vec2 a = v[i], b = v[(i + 1) % v.size()];
    if (a.y <= p.y && b.y > p.y && ink::Cross(b - a, p - a) > 0) ++w;
    if (a.y > p.y && b.y <= p.y && ink::Cross(b - a, p - a) < 0) --w;
  }
  return w;
}

bool Covered(const std::vector<ConvexPiece>& pieces, Vec2 p) {
  for (const ConvexPiece& c : pieces) {
    bool inside = true;
    // Pieces must run counter-clockwise, so that the inside is to the left of each edge. Points on
    // an edge count as covered.
    for (size_t i = 0; i < c.size() && inside; ++i) inside = ink::Cross(c[(i + 1) % c.size()] - c[i], p - c[i]) >= 0;
    if (inside) return true;
  }
  return false;
}

// A stroke 0.2 wide along `path`, as the drawing controller outlines it.
std::vector<Vec2> StrokeAlong(const std::function<Vec2(float)>& path, int points) {
  std::vector<Vec2> left, right;
  for (int i = 0; i < points; ++i) {
    // Runs from 0 to 1 inclusive, so at least two points are needed to avoid dividing by zero.
    float t = static_cast<float>(i) / static_cast<float>(points - 1);
    Vec2 p = path(t);
    // The direction comes from a point slightly further on, so path must also accept t just above
    // 1.
    Vec2 d = (path(t + 1e-3f) - p).Normalized();
    Vec2 n{-d.y, d.x};
    left.push_back(p - n * 0.1f);
    right.push_back(p + n * 0.1f);
  }
  std::vector<Vec2> v(left.rbegin(), left.rend());
  v.insert(v.end(), right.begin(), right.end());
  return v;
}

TEST(ConvexDecomposition, StrokesThatCrossThemselvesFillByTheNonzeroRule) {
  struct StrokeCase {
    std::string name;
    std::function<Vec2(float)> path;
  };
  // The first two paths turn through 8.2, about 1.9 past a full circle, so their ends lie over
  // their starts. The second drifts outward by about 0.13 per turn, less than the stroke's width,
  // and overlaps only in part.
  const std::vector<StrokeCase> cases = {
      {"loop closed over its start", [](float t) { float a = 8.2f * t; return Vec2{2 * std::cos(a), 2 * std::sin(a)}; }},
      {"loop retracing its start", [](float t) {
         float a = 8.2f * t;
         return Vec2{(2 + 0.02f * a) * std::cos(a), (2 + 0.02f * a) * std::sin(a)};
       }},
      {"curls along a line", [](float t) { float a = 14 * t; return Vec2{0.5f * a - 1.5f * std::sin(a), -1.5f * std::cos(a)}; }},
      {"tight spiral", [](float t) { float a = 24 * t; return Vec2{(0.5f + 0.08f * a) * std::cos(a), (0.5f + 0.08f * a) * std::sin(a)}; }},
  };
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> outline = StrokeAlong(c.path, 200);
    std::vector<ConvexPiece> pieces = DecomposePolygon(outline);
    int inside = 0, wrong = 0;
    // The grid step is well below the stroke width of 0.2, so samples land within the stroke all
    // along it.
    for (float x = -4; x < 8; x += 0.07f)
      for (float y = -3.5f; y < 3.5f; y += 0.07f) {
        bool solid = Winding(outline, {x, y}) != 0;
        inside += solid;
        wrong += solid != Covered(pieces, {x, y});
      }
    ASSERT_GT(inside, 100);
    // Samples close to an edge may fall either way, so half a percent is allowed: 500 samples
    // inside permit 2 wrong ones.
    EXPECT_LE(wrong, inside / 200) << "cover must match the stroke, and leave what it encloses open";
  }
  // The classic shield: the dog inside a closed loop is not inside the body.
  EXPECT_FALSE(Covered(DecomposePolygon(StrokeAlong(cases[0].path, 200)), {0, 0}));
}

// A hull size of 0 stands for refusal. Points nearly on top of each other are welded first, so
// three inputs can leave too few corners for a polygon.
TEST(ConvexDecomposition, HullRejectsWhatBox2DWouldAssertOn) {
  struct HullCase {
    std::string name;
    std::vector<Vec2> points;
    size_t hullSize;
  };
  const std::vector<HullCase> cases = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 3},
      {"interior point dropped", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, 4},
      {"two points", {{0, 0}, {1, 0}}, 0},
      {"nine points", std::vector<Vec2>(9, Vec2{0, 0}), 0},
      {"welded to two", {{0, 0}, {1, 0}, {1.001f, 0.001f}}, 0},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0},
      {"area below the limit", {{0, 0}, {0.01f, 0}, {0, 0.0001f}}, 0},
      {"NaN", {{0, 0}, {1, 0}, {kNaN, 1}}, 0},
  };
  for (const HullCase& c : cases) EXPECT_EQ(ink::physics::Box2DHull(c.points).size(), c.hullSize) << c.name;
}

TEST(ConvexDecomposition, PolylineMergesPointsCloserThanTheSlop) {
  // Each point is compared with the last one kept: (0.001, 0) merges into the origin and (1,
  // 0.004) into (1, 0), even with the NaN point between them. The NaN and the far-off last point
  // are dropped.
  std::vector<Vec2> line = ink::physics::CleanPolyline(
      {{0, 0}, {0.001f, 0}, {1, 0}, {kNaN, 2}, {1, 0.004f}, {1, 1}, {2e6f, 0}});
  EXPECT_EQ(line, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}}));
}

}  // namespace
