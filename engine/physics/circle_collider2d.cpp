/*
 * Gives the body one circle at the mapped offset, keyed on its radius.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(CircleCollider2D)
void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
  ReflectCollider(t);
  t.Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const {
  // With axis stretches 2 and 3, radius 0.5 becomes 1.5; it never turns elliptical.
  out.AddCircle(toBody.Apply(offset), radius * toBody.RadiusScale());
}

void CircleCollider2D::ShapeKey(std::vector<float>& out) const { out.push_back(radius); }

}  // namespace ink
