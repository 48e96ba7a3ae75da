/*
 * Checks the triangle meshes built for strokes, polygons, ellipses and rectangles. Strokes and the
 * L-shaped polygon pass through ExpectSane first, since OpaqueArea indexes the vertices without
 * checking. Shapes are then judged by area and bounds rather than by exact vertices, so another
 * triangulation of the same outline still passes. Bad input must leave the mesh empty or, where
 * some points are usable, still sane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"

namespace {

using ink::Mesh;
using ink::Vec2;
namespace T = ink::Tessellate;

// Every index in range, every number finite, whole triangles only.
void ExpectSane(const Mesh& m) {
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const auto& v : m.vertices) {
    ASSERT_TRUE(ink::math::IsFinite(v.position));
    ASSERT_TRUE(std::isfinite(v.color.a));
  }
}

// Area covered by the opaque triangles (those with no transparent rim corner).
float OpaqueArea(const Mesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto &p = m.vertices[m.indices[i]], &q = m.vertices[m.indices[i + 1]], &r = m.vertices[m.indices[i + 2]];
    // One transparent corner is enough to drop a triangle, so the feathered rim adds nothing to
    // the sum.
    if (p.color.a <= 0 || q.color.a <= 0 || r.color.a <= 0) continue;
    // The absolute value makes winding irrelevant, but triangles that overlap are counted twice.
    a += std::fabs(ink::Cross(q.position - p.position, r.position - p.position)) * 0.5f;
  }
  return a;
}

TEST(Tessellate, StrokeOfTwoPointsCoversTheBandAndRoundCaps) {
  Mesh m;
  T::Stroke(m, {{0, 0}, {2, 0}}, 0.2f, ink::Color::Black(), false, T::kFeather);
  ExpectSane(m);
  // 2 x 0.2 band plus two half discs of radius 0.1 (a polygonal disc is a little smaller).
  float expected = 2 * 0.2f + ink::kPi * 0.01f;
  EXPECT_NEAR(OpaqueArea(m), expected, 0.01f);
  ink::Bounds2 b = m.bounds();
  // The bounds take in the transparent rim, so each side lies half the width plus the feather
  // outside the path.
  EXPECT_NEAR(b.min.x, -0.1f - T::kFeather, 1e-3f);
  EXPECT_NEAR(b.max.x, 2.1f + T::kFeather, 1e-3f);
  EXPECT_NEAR(b.max.y, 0.1f + T::kFeather, 1e-3f);
}

TEST(Tessellate, LongStrokeGrowsLinearlyAndStaysInsideItsBand) {
  std::vector<Vec2> pts;
  for (float i = 0; i < 600; ++i) pts.push_back({i * 0.01f, 0.5f * std::sin(i * 0.05f)});
  Mesh m;
  T::Stroke(m, pts, 0.1f, ink::Color::Black(), false, T::kFeather);
  ExpectSane(m);
  // A strip section per point plus the occasional round join: bounded per point.
  EXPECT_LT(m.vertices.size(), pts.size() * 12);
  ink::Bounds2 b = m.bounds();
  EXPECT_GT(b.min.y, -0.5f - 0.1f);
  EXPECT_LT(b.max.y, 0.5f + 0.1f);
}

TEST(Tessellate, DegenerateStrokesDrawNothingAndNeverFault) {
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::vector<Vec2> pts;
    float width;
  };
  const Case cases[] = {
      {"no points", {}, 0.1f},
      {"one point", {{1, 1}}, 0.1f},
      {"zero width", {{0, 0}, {1, 0}, {1, 1}}, 0},
      {"negative width", {{0, 0}, {1, 0}}, -1},
      {"all points equal", {{2, 2}, {2, 2}, {2, 2}}, 0.1f},
      {"only NaN", {{nan, 0}, {0, nan}}, 0.1f},
      {"NaN width", {{0, 0}, {1, 0}}, nan},
  };
  for (const Case& c : cases) {
    Mesh m;
    T::Stroke(m, c.pts, c.width, ink::Color::Black(), false, T::kFeather);
    EXPECT_TRUE(m.empty()) << c.what;
  }
}

TEST(Tessellate, StrokeSkipsBadPointsAndHandlesHairpins) {
  const float nan = std::nanf("");
  Mesh m;
  // Without the NaN point and the repeated (1, 0) the path runs out, back and out again only 0.001
  // apart, far less than its width of 0.1.
  T::Stroke(m, {{0, 0}, {nan, 1}, {1, 0}, {1, 0}, {0, 0.001f}, {1, 0.002f}}, 0.1f, ink::Color::Black(), false,
            T::kFeather);
  ExpectSane(m);
  EXPECT_FALSE(m.empty());
}

TEST(Tessellate, ConcavePolygonIsFilledExactly) {
  // An L shape: area 3, in both windings.
  std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    std::vector<Vec2> pts = l;
    if (reversed) std::reverse(pts.begin(), pts.end());
    Mesh m;
    // With no feather there is no rim to leave out, so the opaque area is the whole 2 x 1 plus 1 x
    // 1.
    T::Polygon(m, pts, ink::Color::White(), 0);
    ExpectSane(m);
    EXPECT_NEAR(OpaqueArea(m), 3.0f, 1e-4f) << (reversed ? "clockwise" : "counter-clockwise");
  }
}

TEST(Tessellate, ShapesFillTheirArea) {
  Mesh circle, box, rounded;
  T::Ellipse(circle, {0, 0}, {1, 1}, ink::Color::White(), T::kFeather);
  T::Rect(box, {5, 5}, {2, 1}, ink::Color::White());
  T::RoundedRect(rounded, {0, 0}, {2, 1}, 0.25f, ink::Color::White(), T::kFeather);
  EXPECT_NEAR(OpaqueArea(circle), ink::kPi, 0.01f);
  EXPECT_NEAR(OpaqueArea(box), 2.0f, 1e-5f);
  // Each corner square of side 0.25 loses what its quarter disc leaves uncovered: (4 - pi) *
  // 0.0625 is about 0.054, so 1.946 remains.
  EXPECT_NEAR(OpaqueArea(rounded), 2.0f - (4 - ink::kPi) * 0.0625f, 0.01f);
  // 5 - 2 / 2: the position is the centre and {2, 1} the full size.
  EXPECT_NEAR(box.bounds().min.x, 4.0f, 1e-6f);

  Mesh none;
  T::Ellipse(none, {0, 0}, {0, 1}, ink::Color::White(), T::kFeather);
  T::RoundedRect(none, {0, 0}, {-1, 1}, 0.1f, ink::Color::White(), T::kFeather);
  T::Polygon(none, {{0, 0}, {1, 1}, {2, 2}}, ink::Color::White(), T::kFeather);  // collinear
  EXPECT_TRUE(none.empty());
}

}  // namespace
