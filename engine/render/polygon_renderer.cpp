/*
 * Draws a filled polygon with an optional outline from a cached mesh, remembering the values it
 * was built from to tell when it is out of date.
 */
#include "engine/render/polygon_renderer.h"

#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(PolygonRenderer)
void PolygonRenderer::Reflect(TypeBuilder<PolygonRenderer>& t) {
  ReflectRenderer(t);
  t.Field("points", &PolygonRenderer::points)
      .Field("color", &PolygonRenderer::color)
      .Field("outlineColor", &PolygonRenderer::outlineColor)
      .Field("outlineWidth", &PolygonRenderer::outlineWidth);
}

void PolygonRenderer::Draw(RenderContext& context) {
  // The mesh is made again only when the shape or its colours change.
  const bool same = meshOf_ == points && meshColors_[0] == color && meshColors_[1] == outlineColor &&
                    meshWidth_ == outlineWidth;
  if (!same) {
    mesh_.Clear();
    Tessellate::Polygon(mesh_, points, color, Tessellate::kFeather);
    // Appended after the fill, so the outline's triangles are painted over it; true joins the last
    // point to the first.
    if (outlineWidth > 0) Tessellate::Stroke(mesh_, points, outlineWidth, outlineColor, true, Tessellate::kFeather);
    meshOf_ = points;
    meshColors_[0] = color, meshColors_[1] = outlineColor;
    meshWidth_ = outlineWidth;
  }
  // The mesh stays in local units and the transform is applied here, so moving the object needs no
  // rebuild.
  if (!mesh_.empty()) context.DrawMesh(mesh_, Affine2::LocalToWorld(transform()));
}

Bounds2 PolygonRenderer::WorldBounds() const {
  Bounds2 b;
  const Affine2 m = Affine2::LocalToWorld(transform());
  for (Vec2 p : points) b.Encapsulate(m.Apply(p));
  // Still empty when there are no points.
  return b;
}

}  // namespace ink
