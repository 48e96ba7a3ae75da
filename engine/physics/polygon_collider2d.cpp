#include "engine/physics/collider2d.h"

namespace ink {

INK_REGISTER(PolygonCollider2D)
void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
  ReflectCollider(t);
  t.Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const {
  std::vector<Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points) mapped.push_back(toBody.Apply(offset + p));
  out.polygons = physics::DecomposePolygon(mapped);
}

void PolygonCollider2D::ShapeKey(std::vector<float>& out) const {
  physics::AppendCoordinates(points, out);
}

}  // namespace ink
