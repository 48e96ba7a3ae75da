// Shapes a collider hands to its body, already in the body's local frame.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/convex_decomposition.h"

namespace ink::physics {

// Affine map from a collider's local space into its body's frame: p' = o + x*ex + y*ey.
struct ShapeMapping {
  Vec2 origin;
  Vec2 ex{1, 0};
  Vec2 ey{0, 1};
  Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  // Radius of a mapped circle: the larger axis stretch, as scaled circles grow.
  float RadiusScale() const { return std::max(ex.Length(), ey.Length()); }
  bool NearlyEquals(const ShapeMapping& o) const;
};

struct CircleShape {
  Vec2 center;
  float radius = 0;
};

// Every piece is valid for Box2D: builders drop what it would reject.
struct ShapeList {
  std::vector<ConvexPiece> polygons;
  std::vector<CircleShape> circles;
  std::vector<std::pair<Vec2, Vec2>> edges;

  // Adds the convex polygon through `points` when Box2D accepts it.
  void AddConvex(const std::vector<Vec2>& points);
  // Adds a circle with a finite, sane, positive radius.
  void AddCircle(Vec2 center, float radius);
};

// Appends x, y of every point to a shape key in one copy: outlines run to hundreds of
// points and the key is compared every step.
void AppendCoordinates(const std::vector<Vec2>& points, std::vector<float>& key);

}  // namespace ink::physics
