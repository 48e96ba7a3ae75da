/*
 * Gathers the pieces a collider is made of, leaving out unusable ones, and compares mappings with
 * a small tolerance per component so that rounding noise does not count as a change.
 */
#include "engine/physics/collider_shapes.h"

#include <cmath>

#include "engine/physics/physics_settings.h"

namespace ink::physics {

bool ShapeMapping::NearlyEquals(const ShapeMapping& o) const {
  constexpr float kTolerance = 1e-5f;
  auto near = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance; };
  return near(origin, o.origin) && near(ex, o.ex) && near(ey, o.ey);
}

void ShapeList::AddConvex(const std::vector<Vec2>& points) {
  ConvexPiece hull = Box2DHull(points);
  if (!hull.empty()) polygons.push_back(std::move(hull));
}

void ShapeList::AddCircle(Vec2 center, float radius) {
  if (!IsSane(center) || !IsSane(radius) || radius <= kWeldDistance) return;
  circles.push_back({center, radius});
}

void AppendCoordinates(const std::vector<Vec2>& points, std::vector<float>& key) {
  static_assert(sizeof(Vec2) == 2 * sizeof(float), "a point is its two coordinates");
  // An empty outline has no front element; the null pointer plus 0 then makes an empty range.
  const float* first = points.empty() ? nullptr : &points.front().x;
  key.insert(key.end(), first, first + 2 * points.size());
}

}  // namespace ink::physics
