/*
 * Works out the rectangle a graphic covers and the colour it is drawn in. The hit test and the
 * world bounds both start from LocalRect, so they agree on the area.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace ink {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Bounds2 Graphic::LocalRect() const {
  if (RectTransform* rt = rectTransform()) return rt->rect();
  return NaturalRect();
}

Bounds2 Graphic::NaturalRect() const {
  Bounds2 b;
  b.Encapsulate({-0.5f, -0.5f});
  b.Encapsulate({0.5f, 0.5f});
  return b;
}

bool Graphic::ContainsWorldPoint(Vec2 world) const {
  return LocalRectContainsWorldPoint(transform(), LocalRect(), world);
}

Bounds2 Graphic::WorldBounds() const {
  Bounds2 local = LocalRect(), out;
  if (local.empty) return out;
  // All four corners are mapped because, once rotated, the images of min and max alone need not
  // span the rectangle.
  Affine2 m = Affine2::LocalToWorld(transform());
  out.Encapsulate(m.Apply(local.min));
  out.Encapsulate(m.Apply(local.max));
  out.Encapsulate(m.Apply({local.min.x, local.max.y}));
  out.Encapsulate(m.Apply({local.max.x, local.min.y}));
  return out;
}

Color Graphic::drawColor() const {
  return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
}

}  // namespace ink
