// A 2D affine map (rotation, scale, shear and translation), used to carry local mesh
// points into world units without a per-vertex walk up the hierarchy.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ink {

struct Affine2 {
  // Columns: images of the x and y unit vectors, then the translation.
  Vec2 ex{1, 0};
  Vec2 ey{0, 1};
  Vec2 origin{0, 0};

  Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  Vec2 ApplyDirection(Vec2 d) const { return ex * d.x + ey * d.y; }
  // this * other: `other` applies first.
  Affine2 operator*(const Affine2& o) const {
    return {ApplyDirection(o.ex), ApplyDirection(o.ey), Apply(o.origin)};
  }
  float Determinant() const { return Cross(ex, ey); }

  static Affine2 Translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
  static Affine2 Scale(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
  static Affine2 Rotation(float degrees) {
    return {Rotate({1, 0}, degrees), Rotate({0, 1}, degrees), {0, 0}};
  }
  // Translation * rotation * scale, the usual pose order.
  static Affine2 Pose(Vec2 position, float degrees, Vec2 scale) {
    return Translation(position) * Rotation(degrees) * Affine2::Scale(scale);
  }
  // The transform's local-to-world map in the xy plane (exact for any hierarchy of
  // rotations and scales, which compose to an affine map).
  static Affine2 LocalToWorld(const Transform& t) {
    Vec2 o = t.TransformPoint({0, 0, 0}).xy();
    return {t.TransformPoint({1, 0, 0}).xy() - o, t.TransformPoint({0, 1, 0}).xy() - o, o};
  }
};

}  // namespace ink
