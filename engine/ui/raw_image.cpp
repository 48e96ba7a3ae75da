/*
 * Draws with the rectangle's own centre and size in local units, so an off-centre pivot shifts the
 * picture, and skips a fully transparent colour.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/reflect.h"
#include "engine/render/affine.h"

namespace ink {

INK_REGISTER(RawImage)
void RawImage::Reflect(TypeBuilder<RawImage>& t) { ReflectGraphic(t); }

void RawImage::Draw(RenderContext& context) {
  const Color c = drawColor();
  if (!texture || c.a <= 0) return;
  const Bounds2 r = LocalRect();
  context.DrawTexture(*texture, r.center(), r.size(), Affine2::LocalToWorld(transform()), c);
}

}  // namespace ink
