/*
 * Turns a box's size and offset into four corners in the body's frame, and reports the size as its
 * shape key.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(BoxCollider2D)
void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  ReflectCollider(t);
  t.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const {
  Vec2 h = size * 0.5f;
  // Each corner is mapped separately, so a skewed mapping gives a parallelogram.
  out.AddConvex({toBody.Apply(offset + Vec2{-h.x, -h.y}), toBody.Apply(offset + Vec2{h.x, -h.y}),
                 toBody.Apply(offset + Vec2{h.x, h.y}), toBody.Apply(offset + Vec2{-h.x, h.y})});
}

void BoxCollider2D::ShapeKey(std::vector<float>& out) const { out.insert(out.end(), {size.x, size.y}); }

}  // namespace ink
