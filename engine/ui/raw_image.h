// A picture in the interface made of pixels rather than vector art (a screenshot, a
// preview): the texture stretched over the object's rectangle and tinted by `color`.
// Nothing is drawn without a texture.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace ink {

class RawImage : public Graphic {
  INK_COMPONENT(RawImage)

 public:
  std::shared_ptr<Texture> texture;  // set by code; not part of a template

  void Draw(RenderContext& context) override;
};

}  // namespace ink
