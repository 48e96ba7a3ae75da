/*
 * Builds a capsule from one or two end circles and a rectangle joining them, centred on the offset
 * and mapped into the body's frame.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/reflect.h"

#include <algorithm>

namespace ink {

INK_REGISTER(CapsuleCollider2D)
void CapsuleCollider2D::Reflect(TypeBuilder<CapsuleCollider2D>& t) {
  ReflectCollider(t);
  t.Field("size", &CapsuleCollider2D::size).Field("direction", &CapsuleCollider2D::direction);
}

void CapsuleCollider2D::BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const {
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = std::fabs(vertical ? size.x : size.y);
  float along = std::fabs(vertical ? size.y : size.x);
  // An upright size of (0.5, 1) gives radius 0.25 and half 0.25: circles at y 0.25 and -0.25.
  float radius = 0.5f * across;
  // Half the straight part between the two round ends.
  float half = std::max(0.0f, 0.5f * along - radius);
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  float r = radius * toBody.RadiusScale();
  out.AddCircle(toBody.Apply(offset + axis * half), r);
  // No longer than it is wide: both ends coincide, so one circle is the whole shape.
  if (half <= 0) return;
  out.AddCircle(toBody.Apply(offset - axis * half), r);
  Vec2 a = axis * half, s = side * radius;
  out.AddConvex({toBody.Apply(offset - a - s), toBody.Apply(offset - a + s), toBody.Apply(offset + a + s),
                 toBody.Apply(offset + a - s)});
}

void CapsuleCollider2D::ShapeKey(std::vector<float>& out) const {
  // Flipping the direction changes the shape at the same size, so the key must hold it.
  out.insert(out.end(), {size.x, size.y, direction == CapsuleDirection2D::Vertical ? 0.0f : 1.0f});
}

}  // namespace ink
