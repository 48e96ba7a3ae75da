// Draws a Sprite at its object's transform, tinted by `color` (multiplied).
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace ink {

enum class SpriteDrawMode { Simple };

class SpriteRenderer : public Renderer {
  INK_COMPONENT(SpriteRenderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;

  void Draw(RenderContext& context) override;
  bool CoversTarget(const RenderContext& context) const override;
  Bounds2 WorldBounds() const override;
  // The sprite's local units to world units, flips included.
  Affine2 LocalToWorld() const;
};

}  // namespace ink

INK_ENUM_NAMES(ink::SpriteDrawMode, "Simple")
