/*
 * Places a tinted sprite mesh in the world and reports the area it takes up. Drawing, the coverage
 * test and the bounds get their placement from the same LocalToWorld, so flips affect all three
 * alike. Without a sprite, nothing is drawn or covered, and the bounds come from the base
 * renderer.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(SpriteRenderer)

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  ReflectRenderer(t);
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode);
}

// The flip is the right-hand factor, so it acts first and mirrors about the pivot: with flipX,
// local (2, 1) becomes (-2, 1) before the transform places it.
Affine2 SpriteRenderer::LocalToWorld() const {
  return Affine2::LocalToWorld(transform()) * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!sprite || sprite->mesh.empty() || color.a <= 0) return;
  context.DrawMesh(sprite->mesh, LocalToWorld(), color);
}

bool SpriteRenderer::CoversTarget(const RenderContext& context) const {
  if (!sprite || sprite->mesh.empty()) return false;
  // The painted vertices lie in the bounds: bounds short of an edge of the view rule it
  // out without a look at the triangles.
  if (!sprite->bounds.empty && !context.ReachesPastEdges(WorldBounds())) return false;
  return context.CoversTarget(sprite->mesh, LocalToWorld(), color);
}

Bounds2 SpriteRenderer::WorldBounds() const {
  if (!sprite || sprite->bounds.empty) return Renderer::WorldBounds();
  Affine2 m = LocalToWorld();
  const Bounds2& b = sprite->bounds;
  Bounds2 out;
  // All four corners are needed because rotation can make any of them the extreme: a 2 by 2 square
  // turned 45 degrees gets a box about 2.83 wide.
  for (Vec2 corner : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}}) out.Encapsulate(m.Apply(corner));
  return out;
}

}  // namespace ink
