/*
 * Covers the point list of LineRenderer, the length kept beside it and the mesh built from it.
 * Points are changed through the setters, then Length2D, WorldBounds or WorldMesh is asked for the
 * result, in most tests without running a frame. That makes these getters responsible for noticing
 * changes to points, widths and the transform on their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_service.h"

namespace {

TEST(LineRenderer, PositionsGrowShrinkAndIgnoreBadIndices) {
  ink::Engine engine;
  auto* l = engine.CreateObject("L")->AddComponent<ink::LineRenderer>();
  // Points added by a larger count start at the origin, which is why point 0 can be read without
  // having been set.
  l->SetPositionCount(2);
  l->SetPosition(1, {1, 2, 3});
  EXPECT_EQ(l->positionCount(), 2);
  EXPECT_EQ(l->GetPosition(0), ink::Vec3(0, 0, 0));
  EXPECT_EQ(l->GetPosition(1), ink::Vec3(1, 2, 3));
  ink::LogCapture log;
  // With two points, index 2 is just past the end: the call logs one line and adds no point.
  l->SetPosition(2, {9, 9, 9});
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(l->GetPosition(-1), ink::Vec3());
  // A negative count acts as zero.
  l->SetPositionCount(-4);
  EXPECT_EQ(l->positionCount(), 0);
  l->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(l->positionCount(), 3);
}

// The length is kept as running sums: every kind of change must reach it.
TEST(LineRenderer, LengthFollowsEveryChangeOfThePoints) {
  ink::Engine engine;
  auto* l = engine.CreateObject("L")->AddComponent<ink::LineRenderer>();
  EXPECT_EQ(l->Length2D(), 0);
  l->SetPositions({{0, 0, 0}, {3, 0, 5}, {3, 4, 0}});
  EXPECT_FLOAT_EQ(l->Length2D(), 7);  // z plays no part
  // The sum is 7 again but split as 4 + 3 instead of 3 + 4: moving a middle point changes the
  // segments on both sides of it.
  l->SetPosition(1, {0, 4, 0});
  EXPECT_FLOAT_EQ(l->Length2D(), 7);
  // Now the first segment runs from y 1 to y 4, so 3 + 3.
  l->SetPosition(0, {0, 1, 0});
  EXPECT_FLOAT_EQ(l->Length2D(), 6);
  l->SetPositionCount(4);  // a new point at the origin
  // From (3, 4) back to the origin is 5, so 6 + 5.
  EXPECT_FLOAT_EQ(l->Length2D(), 11);
  l->SetPositionCount(2);
  // Only the segment from (0, 1) to (0, 4) is left; the sums of the dropped points must not
  // linger.
  EXPECT_FLOAT_EQ(l->Length2D(), 3);
  l->SetPositions({{1, 1, 0}});
  EXPECT_EQ(l->Length2D(), 0);
}

TEST(LineRenderer, AnyNumberOfPointsDrawsWithoutFault) {
  ink::Engine engine;
  auto& service = engine.Service<ink::RenderService>();
  auto* l = engine.CreateObject("L")->AddComponent<ink::LineRenderer>();
  // 0 and 1 are too few for a segment and must give no draw call; the large counts check that the
  // mesh grows no faster than the points.
  for (int n : {0, 1, 2, 500, 2000}) {
    std::vector<ink::Vec3> pts;
    for (float i = 0; i < static_cast<float>(n); ++i) pts.push_back({0.01f * i, std::sin(0.1f * i), 10});
    l->SetPositions(pts);
    engine.Frame();
    const ink::Mesh& m = l->WorldMesh();
    for (const auto& v : m.vertices) ASSERT_TRUE(ink::math::IsFinite(v.position)) << n << " points";
    EXPECT_EQ(service.backend().drawCalls(), n >= 2 ? 1 : 0) << n << " points";
    if (n >= 2) {
      EXPECT_LT(m.vertices.size(), static_cast<size_t>(n) * 40) << "cost grows with the points";
    }
  }
}

TEST(LineRenderer, WidthRunsFromStartToEndAlongTheLength) {
  ink::Engine engine;
  auto* l = engine.CreateObject("L")->AddComponent<ink::LineRenderer>();
  l->startWidth = 0.2f;
  l->endWidth = 0.6f;
  l->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  ink::Bounds2 start, end;
  for (const auto& v : l->WorldMesh().vertices) {
    // Vertices with zero alpha are not visible, so they must not add to the measured width.
    if (v.color.a <= 0) continue;
    // Only vertices right at x 0 and x 4 are collected, so the height of each box is the width of
    // the line at that end.
    if (std::fabs(v.position.x) < 1e-4f) start.Encapsulate(v.position);
    if (std::fabs(v.position.x - 4) < 1e-4f) end.Encapsulate(v.position);
  }
  EXPECT_NEAR(start.size().y, 0.2f, 1e-3f);
  EXPECT_NEAR(end.size().y, 0.6f, 1e-3f);

  l->startWidth = l->endWidth = 0;
  EXPECT_TRUE(l->WorldMesh().empty()) << "zero widths draw nothing";
}

TEST(LineRenderer, LocalPointsFollowTheTransform) {
  ink::Engine engine;
  ink::GameObject* g = engine.CreateObject("L");
  auto* l = g->AddComponent<ink::LineRenderer>();
  l->SetPositions({{0, 0, 0}, {1, 0, 0}});
  g->transform.SetPosition({5, 5, 0});
  EXPECT_NEAR(l->WorldBounds().min.x, 0, 1e-5f) << "world space ignores the object";
  // From here the same points are taken relative to the object, so x 0 becomes 5.
  l->useWorldSpace = false;
  EXPECT_NEAR(l->WorldBounds().min.x, 5, 1e-5f);
  EXPECT_NEAR(l->WorldMesh().bounds().center().y, 5, 1e-3f);
  // Nothing on the line itself changes here, so a cached mesh has to be checked against the
  // transform too. The middle of the segment is 0.5, giving -5 + 0.5.
  g->transform.SetPosition({-5, 0, 0});
  EXPECT_NEAR(l->WorldMesh().bounds().center().x, -4.5f, 1e-3f) << "rebuilt after the object moved";
}

}  // namespace
