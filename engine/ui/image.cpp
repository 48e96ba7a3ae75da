/*
 * Builds a mesh in local units for a sprite or a plain rectangle and draws it in the graphic's
 * colour. PictureBox chooses the area to cover, BuildMesh maps the art onto it and cuts it for a
 * Filled image, and Draw builds that mesh again each time it has something visible to show.
 * Loading writes fillAmount_ directly, so Awake brings it into range, as SetFillAmount does for
 * later changes.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/render/affine.h"
#include "engine/ui/rect_transform.h"

namespace ink {

INK_REGISTER(Image)

void Image::Reflect(TypeBuilder<Image>& t) {
  ReflectGraphic(t);
  t.Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in a template
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("cornerRadius", &Image::cornerRadius);
}

void Image::Awake() {
  // A template may carry any number; what is shown is always within 0..1.
  fillAmount_ = std::isfinite(fillAmount_) ? math::Clamp01(fillAmount_) : 1.0f;
}

void Image::SetFillAmount(float amount) {
  if (std::isfinite(amount)) fillAmount_ = math::Clamp01(amount);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (sprite && rt) rt->SetSize(sprite->size());
}

Bounds2 Image::NaturalRect() const {
  if (sprite && !sprite->bounds.empty) return sprite->bounds;
  return Graphic::NaturalRect();
}

Bounds2 Image::PictureBox() const {
  Bounds2 r = LocalRect();
  if (!preserveAspect || !sprite || r.empty) return r;
  Vec2 natural = sprite->size(), room = r.size();
  if (natural.x <= 0 || natural.y <= 0) return r;
  // The smaller ratio fits both axes: a 2 by 1 sprite in a 4 by 4 rectangle gives min(2, 4) = 2,
  // so the box is 4 by 2.
  float k = std::min(room.x / natural.x, room.y / natural.y);
  Vec2 half = natural * (k * 0.5f), c = r.center();
  Bounds2 box;
  box.Encapsulate(c - half);
  box.Encapsulate(c + half);
  return box;
}

Mesh Image::BuildMesh() const {
  Mesh mesh;
  Bounds2 box = PictureBox();
  Vec2 size = box.size();
  if (box.empty || size.x <= 0 || size.y <= 0) return mesh;
  if (sprite && !sprite->bounds.empty) {
    // The sprite's art box onto the picture box.
    Vec2 natural = sprite->bounds.size();
    Vec2 scale{natural.x > 0 ? size.x / natural.x : 1, natural.y > 0 ? size.y / natural.y : 1};
    // The art need not be centred on its origin, so its scaled centre is taken off: bounds 0..2
    // onto a box -2..2 give scale 2 and offset 0 - 1 * 2 = -2.
    Vec2 offset = box.center() - Vec2{sprite->bounds.center().x * scale.x, sprite->bounds.center().y * scale.y};
    mesh.Append(sprite->mesh, Affine2::Translation(offset) * Affine2::Scale(scale));
  } else if (cornerRadius > 0) {
    // Half the shorter side is the largest radius that fits: in a 4 by 1 box a cornerRadius of 2
    // becomes 0.5.
    float radius = std::min({cornerRadius, size.x * 0.5f, size.y * 0.5f});
    Tessellate::RoundedRect(mesh, box.center(), size, radius, Color::White(), Tessellate::kFeather);
  } else {
    Tessellate::Rect(mesh, box.center(), size, Color::White());
  }
  // The share is measured over the picture box, not the whole rectangle, so half a fill shows half
  // the picture even with preserveAspect.
  if (type == ImageType::Filled) return FillMesh(mesh, box, {fillMethod, fillOrigin, fillAmount_, fillClockwise});
  return mesh;
}

void Image::Draw(RenderContext& context) {
  Color c = drawColor();
  if (c.a <= 0) return;
  context.DrawMesh(BuildMesh(), Affine2::LocalToWorld(transform()), c);
}

}  // namespace ink
