/*
 * Gets a picture of the label from the text cache and places it in the local rectangle. Font size
 * times the frame's pixel density gives the pixel size to rasterise at, and the texture is then
 * scaled back to world units. The alignment's column serves twice, lining up the lines inside the
 * picture and placing the picture itself.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/render/affine.h"
#include "engine/render/null_backend.h"

namespace ink {

INK_REGISTER(Text)

void Text::Reflect(TypeBuilder<Text>& t) {
  ReflectGraphic(t);
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("font", &Text::font);
}

int Text::PixelSize(float pixelsPerUnit) const {
  float px = fontSize * pixelsPerUnit;
  // Settled before rounding, since lround has no defined result for NaN or infinity.
  if (!std::isfinite(px)) return TextCache::kMinPixelSize;
  return static_cast<int>(std::lround(std::clamp(px, static_cast<float>(TextCache::kMinPixelSize),
                                                 static_cast<float>(TextCache::kMaxPixelSize))));
}

void Text::Draw(RenderContext& context) {
  // The negated comparison also turns away a NaN font size.
  if (text.empty() || !(fontSize > 0) || dynamic_cast<NullBackend*>(&context.backend())) return;
  Color c = drawColor();
  if (c.a <= 0) return;
  // TextAnchor runs left to right, then down: MiddleRight is 5, so column 2 and row 1.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  auto align = static_cast<LineAlign>(column);
  int px = PixelSize(context.pixelsPerUnit());
  auto texture = Engine::Current().Service<TextCache>().Get({font, text, px, bold, align});
  if (!texture) return;

  // Texture pixels back to world units at the size the font was asked for.
  float unitsPerPixel = fontSize / static_cast<float>(px);
  // Dividing by the clamped px keeps the label at fontSize: 0.4 units at 40 pixels is 0.01 per
  // pixel, so a texture 200 wide covers 2 units.
  Vec2 size{static_cast<float>(texture->width()) * unitsPerPixel,
            static_cast<float>(texture->height()) * unitsPerPixel};
  Bounds2 r = LocalRect();
  float x = column == 0 ? r.min.x + size.x * 0.5f : column == 2 ? r.max.x - size.x * 0.5f : r.center().x;
  float y = row == 0 ? r.max.y - size.y * 0.5f : row == 2 ? r.min.y + size.y * 0.5f : r.center().y;
  context.DrawTexture(*texture, {x, y}, size, Affine2::LocalToWorld(transform()), c);
}

}  // namespace ink
