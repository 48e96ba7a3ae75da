/*
 * Turns the outline in points_ into body-space polygons, decomposed for the physics shape list.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(PolygonCollider2D)
void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
  ReflectCollider(t);
  t.Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const {
  std::vector<Vec2> mapped;
  mapped.reserve(points_.size());
  // The offset is added before the mapping, so it is mapped along with the point.
  for (Vec2 p : points_) mapped.push_back(toBody.Apply(offset + p));
  out.polygons = physics::DecomposePolygon(mapped);
}

// The key is built from the unmapped points.
void PolygonCollider2D::ShapeKey(std::vector<float>& out) const {
  physics::AppendCoordinates(points_, out);
}

}  // namespace ink
