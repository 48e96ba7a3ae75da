// A text label: `text` in the packaged font, placed in the object's rectangle by
// `alignment` (lines may run past the rectangle; nothing wraps).
//
// `fontSize` is the font's size in world units (0.4 = 40 reference pixels; a line is a
// little taller). The text is rasterised at the pixel density of the frame being drawn,
// so it stays sharp in any window, and kept in the TextCache; the transform's scale then
// stretches the picture (a pop-in tween re-uses one texture). Under the null render back
// end nothing is rasterised; `text` is kept as always.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_cache.h"

namespace ink {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
  INK_COMPONENT(Text)

 public:
  std::string text;
  float fontSize = 0.4f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Thickens the strokes on top of the font's own weight.
  bool bold = false;
  std::string font = "Fonts/Comfortaa-Bold";

  // The pixel size the text is rasterised at for `pixelsPerUnit`.
  int PixelSize(float pixelsPerUnit) const;
  void Draw(RenderContext& context) override;
};

}  // namespace ink

INK_ENUM_NAMES(ink::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
               "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
