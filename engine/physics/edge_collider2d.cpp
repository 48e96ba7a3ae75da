/*
 * Turns a polyline into segments in the body's frame: points are offset, mapped and cleaned, then
 * joined in consecutive pairs.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(EdgeCollider2D)
void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
  ReflectCollider(t);
  t.Field("points", &EdgeCollider2D::points_);
}

void EdgeCollider2D::BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const {
  std::vector<Vec2> mapped;
  mapped.reserve(points_.size());
  for (Vec2 p : points_) mapped.push_back(toBody.Apply(offset + p));
  std::vector<Vec2> line = physics::CleanPolyline(mapped);
  // Starting at 1 means fewer than two cleaned points add nothing; four points give three edges.
  for (size_t i = 1; i < line.size(); ++i) out.edges.emplace_back(line[i - 1], line[i]);
}

void EdgeCollider2D::ShapeKey(std::vector<float>& out) const {
  physics::AppendCoordinates(points_, out);
}

}  // namespace ink
