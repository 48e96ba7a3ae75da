// A filled polygon with an outline, in the object's local units: ground and platforms
// of any shape, drawn point by point. The points are the same list a PolygonCollider2D
// on the object is given, so what is drawn is what is solid.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace ink {

class PolygonRenderer : public Renderer {
  INK_COMPONENT(PolygonRenderer)

 public:
  std::vector<Vec2> points;  // a simple polygon, either winding
  Color color = Color::White();
  Color outlineColor = Color::White();
  float outlineWidth = 0;  // world units; 0 draws none

  void Draw(RenderContext& context) override;
  Bounds2 WorldBounds() const override;

 private:
  Mesh mesh_;
  std::vector<Vec2> meshOf_;  // the points `mesh_` was made from
  Color meshColors_[2];
  float meshWidth_ = -1;
};

}  // namespace ink
