/*
 * Start picks the visible ground sprites that reach down near the main camera's bottom edge and
 * adds one soil polygon for each to a mesh, which Draw then reuses. The mesh isn't rebuilt
 * afterwards, so slabs or a camera that move later don't change it. Without a main camera it stays
 * empty and nothing is drawn.
 */
#include "hazards/SoilBelow.h"

#include <algorithm>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

INK_REGISTER(SoilBelow)

void SoilBelow::Reflect(ink::TypeBuilder<SoilBelow>& t) { ReflectRenderer(t); }

namespace {

using ink::Vec2;

constexpr const char* kGroundArt = "Art/Game/Ground";
constexpr ink::Color kSoil{0.690f, 0.455f, 0.271f, 1};  // the soil of kGroundArt, #b07445

// The convex hull of `points`, counter-clockwise.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
  // Both sweeps below rely on this order: left to right builds the lower chain, right to left the
  // upper.
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(2 * points.size());
  size_t k = 0;
  // Positive when p lies to the left of the hull's last edge. Zero or less pops the last point,
  // which also drops collinear ones.
  auto turn = [&](Vec2 p) { return ink::Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]); };
  for (Vec2 p : points) {
    while (k >= 2 && turn(p) <= 0) --k;
    hull[k++] = p;
  }
  // The rightmost point is already on the hull, so this sweep begins one before it; `lower` stops
  // it from popping the finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper sweep ends on the starting point again, so that repeat is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

SoilBelow::SoilBelow() {
  // Behind everything the level holds, over the sky.
  sortingLayerName = "Default";
  // Lower than the -1000 of MotionCues, so the cues draw over the soil.
  sortingOrder = -2000;
}

void SoilBelow::Start() {
  mesh_.Clear();
  const ink::Camera* camera = ink::Camera::main();
  if (!camera) return;
  // With the camera at y 0 and size 5, edge is -5, bottom is -8, and slabs whose lowest corner is
  // at -3.9 or below count as floor.
  const float edge = camera->transform().position().y - camera->orthographicSize;
  const float bottom = edge - kDepth;
  for (const ink::SpriteRenderer* r : gameObject()->GetComponentsInChildren<ink::SpriteRenderer>()) {
    if (!r->isVisible() || !r->sprite || r->sprite->assetPath != kGroundArt || r->sprite->bounds.empty) continue;
    const ink::Affine2 toWorld = ink::Affine2::LocalToWorld(r->transform());
    const ink::Bounds2& b = r->sprite->bounds;
    // All four corners are transformed because a rotated slab's extremes can be any of them.
    std::vector<Vec2> corners = {toWorld.Apply(b.min), toWorld.Apply({b.max.x, b.min.y}), toWorld.Apply(b.max),
                                 toWorld.Apply({b.min.x, b.max.y})};
    const auto [left, right] = std::minmax_element(corners.begin(), corners.end(), [](Vec2 a, Vec2 c) { return a.x < c.x; });
    const float lowest = std::min_element(corners.begin(), corners.end(), [](Vec2 a, Vec2 c) { return a.y < c.y; })->y;
    if (lowest > edge + kFloorReach) continue;
    // The slab and the fall from it straight down: hidden behind the slab, soil below.
    const Vec2 foot[2] = {{left->x, bottom}, {right->x, bottom}};
    // left and right point into corners, so their x values are copied to foot before this insert
    // can invalidate them.
    corners.insert(corners.end(), foot, foot + 2);
    ink::Tessellate::Polygon(mesh_, Hull(corners), kSoil);
  }
}

void SoilBelow::Draw(ink::RenderContext& context) {
  if (!mesh_.empty()) context.DrawMesh(mesh_, {});
}

ink::Bounds2 SoilBelow::WorldBounds() const {
  return mesh_.empty() ? Renderer::WorldBounds() : mesh_.bounds();
}
