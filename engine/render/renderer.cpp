/*
 * Converts world-space meshes into batched pixel-space triangles for a back end. A View supplies
 * the world-to-pixel transform, RenderContext applies it along with the tint, and triangles gather
 * in a shared vertex and index batch until the texture changes, the back end needs separate draws,
 * or Flush is called. The same transform serves the coverage tests that let a frame skip what lies
 * behind an opaque picture. Renderer supplies the default visibility, sorting and bounds that
 * drawable components inherit.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sorting_layers.h"

namespace ink {
namespace {

std::uint8_t Channel(float v) {
  // Converting NaN or infinity to an integer is undefined, so such values become 0 first. As an
  // example of the rounding, 0.5 scales to 127.5, `whole` is 127, and the remainder of 0.5 lifts
  // the result to 128.
  if (!std::isfinite(v)) return 0;
  // Rounds half away from zero, as lround does, without a call into the maths library.
  const float scaled = math::Clamp01(v) * 255.0f;
  const int whole = static_cast<int>(scaled);
  return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f));
}

// Whether no pixel centre (x + 0.5, y + 0.5) can lie in the triangle: its box holds none
// on one axis, with room for the rasteriser snapping vertices to a fraction of a pixel.
bool CoversNoPixelCentre(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c) {
  constexpr float kSnap = 1.0f / 64;
  // Compares the last pixel index whose centre is at or below `hi` with the first at or above
  // `lo`. For 10.6 to 11.4 these are 10 and 11, so no centre (10.5 or 11.5) lies between. The snap
  // margin widens the range, so doubtful triangles are kept.
  auto none = [](float lo, float hi) { return std::floor(hi + kSnap - 0.5f) < std::ceil(lo - kSnap - 0.5f); };
  return none(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x})) ||
         none(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}));
}

}  // namespace

float View::SafeOrthographicSize(float size) { return std::isfinite(size) && size > 1e-4f ? size : 6.4f; }

float View::pixelsPerUnit() const {
  // The visible height is twice the half-height: 1280 pixels at size 6.4 give 1280 / 12.8 = 100
  // pixels per unit. The lower limit of one pixel keeps the scale above zero.
  return static_cast<float>(std::max(pixelHeight, 1)) / (2.0f * SafeOrthographicSize(orthographicSize));
}

Affine2 View::WorldToPixel() const {
  float ppu = pixelsPerUnit();
  // The y axis is negated because world y points up and pixel y down. The origin puts `center` in
  // the middle of the target: at 720 by 1280, centred on (0, 0) with 100 pixels per unit, world
  // (1, 1) lands on (460, 540).
  return {{ppu, 0},
          {0, -ppu},
          {static_cast<float>(pixelWidth) * 0.5f - center.x * ppu, static_cast<float>(pixelHeight) * 0.5f + center.y * ppu}};
}

RenderContext::RenderContext(RenderBackend& backend, const View& view, Camera* camera, BatchBuffers* buffers)
    : backend_(backend),
      view_(view),
      camera_(camera),
      worldToPixel_(view.WorldToPixel()),
      batch_(buffers ? *buffers : ownBuffers_) {
  // Borrowed buffers may still hold another context's contents; clearing drops these but keeps the
  // allocated room.
  batch_.vertices.clear();
  batch_.indices.clear();
}

RenderContext::~RenderContext() { Flush(); }

void RenderContext::Flush() {
  if (!batch_.indices.empty())
    backend_.DrawGeometry(batch_.vertices.data(), static_cast<int>(batch_.vertices.size()), batch_.indices.data(),
                          static_cast<int>(batch_.indices.size()), batchTexture_);
  batch_.vertices.clear();
  batch_.indices.clear();
  // The hold is released only after the submission, since DrawGeometry reads the texture through
  // the raw pointer.
  batchTexture_ = nullptr;
  batchTextureHold_.reset();
}

void RenderContext::DrawMesh(const Mesh& mesh, const Affine2& toWorld, Color tint, const Texture* texture) {
  DrawTriangles(mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), mesh.indices.size(), toWorld,
                tint, texture);
}

void RenderContext::DrawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                                  std::size_t indexCount, const Affine2& toWorld, Color tint,
                                  const Texture* texture) {
  if (vertexCount == 0 || indexCount < 3) return;
  indexCount -= indexCount % 3;
  Affine2 m = worldToPixel_ * toWorld;
  if (!math::IsFinite(m.ex) || !math::IsFinite(m.ey) || !math::IsFinite(m.origin)) return;
  // Every index is checked before the batch is touched, so a bad mesh is dropped whole and earlier
  // draws stay intact.
  for (std::size_t i = 0; i < indexCount; ++i)
    if (indices[i] >= vertexCount) {
      Log::Warning("A mesh refers to vertex " + std::to_string(indices[i]) + " of " +
                   std::to_string(vertexCount) + "; not drawn");
      return;
    }
  // A batch carries one texture, so a different one first sends what is waiting, which also
  // preserves the drawing order.
  if (!batch_.indices.empty() && texture != batchTexture_) Flush();
  if (batch_.indices.empty()) {  // a fresh batch (what a draw left out entirely is dropped)
    batch_.vertices.clear();
    batchTexture_ = texture;
    // A texture that no shared_ptr owns yields a null hold. The end of this method then flushes at
    // once, while the caller's reference is still good.
    batchTextureHold_ = texture ? texture->weak_from_this().lock() : nullptr;
  }
  // Mesh indices count from the mesh's own first vertex and are shifted by this offset: with 4
  // vertices already in the batch, index 2 becomes 6.
  const int first = static_cast<int>(batch_.vertices.size());
  batch_.vertices.resize(batch_.vertices.size() + vertexCount);
  // Taken after the resize, which may move the storage; the vertices must not grow while `out` is
  // in use.
  PixelVertex* out = batch_.vertices.data() + first;
  for (std::size_t i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    Vec2 p = m.Apply(v.position);
    PixelVertex& o = out[i];
    o.x = p.x;
    o.y = p.y;
    o.r = Channel(v.color.r * tint.r);
    o.g = Channel(v.color.g * tint.g);
    o.b = Channel(v.color.b * tint.b);
    o.a = Channel(v.color.a * tint.a);
    o.u = v.uv.x;
    o.v = v.uv.y;
  }
  const bool glRules = backend_.followsGlRules();
  for (std::size_t i = 0; i < indexCount; i += 3) {
    if (glRules && CoversNoPixelCentre(out[indices[i]], out[indices[i + 1]], out[indices[i + 2]])) continue;
    for (std::size_t k = i; k < i + 3; ++k) batch_.indices.push_back(first + static_cast<int>(indices[k]));
  }
  // Where joining draws would change the picture, or a texture nobody else keeps alive,
  // the draw goes at once.
  if (!backend_.followsGlRules() || (texture && !batchTextureHold_)) Flush();
}

bool RenderContext::CoversTarget(const Mesh& mesh, const Affine2& toWorld, Color tint) const {
  const Affine2 m = worldToPixel_ * toWorld;
  const float w = static_cast<float>(backend_.width()), h = static_cast<float>(backend_.height());
  const auto& idx = mesh.indices;
  // Two triangles (a, b, c) and (a, c, d) in a row, as rectangles are laid down.
  for (std::size_t i = 0; i + 6 <= idx.size(); i += 3) {
    // For indices 0, 1, 2, 0, 2, 3 the shared corners match (0 with 0, 2 with 2), and the four
    // distinct corners are 0, 1, 2 and 3. Rectangles laid out in another pattern are not
    // recognised, which only costs the saving.
    if (idx[i] != idx[i + 3] || idx[i + 2] != idx[i + 4]) continue;
    const std::uint32_t corners[4] = {idx[i], idx[i + 1], idx[i + 2], idx[i + 5]};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool opaque = true;
    Vec2 p[4];
    for (int k = 0; k < 4; ++k) {
      if (corners[k] >= mesh.vertices.size()) return false;
      const Vertex& v = mesh.vertices[corners[k]];
      // Opacity is judged after rounding to a byte, as the vertex will be drawn: alpha 0.999
      // becomes 255 and counts as opaque.
      opaque = opaque && Channel(v.color.a * tint.a) == 255;
      p[k] = m.Apply(v.position);
      minX = k ? std::min(minX, p[k].x) : p[k].x;
      maxX = k ? std::max(maxX, p[k].x) : p[k].x;
      minY = k ? std::min(minY, p[k].y) : p[k].y;
      maxY = k ? std::max(maxY, p[k].y) : p[k].y;
    }
    if (!opaque) continue;
    // Axis-aligned: every corner sits on the box's corners.
    bool aligned = true;
    for (const Vec2& q : p) aligned = aligned && (q.x == minX || q.x == maxX) && (q.y == minY || q.y == maxY);
    // A pixel past every edge, so every pixel centre is well inside.
    if (aligned && minX <= -1 && minY <= -1 && maxX >= w + 1 && maxY >= h + 1) return true;
  }
  return false;
}

bool RenderContext::ReachesPastEdges(const Bounds2& world) const {
  if (world.empty) return false;
  // The flipped y axis gives the world minimum the larger pixel y, hence the min and max on both
  // axes below.
  const Vec2 a = worldToPixel_.Apply(world.min), b = worldToPixel_.Apply(world.max);
  const float w = static_cast<float>(backend_.width()), h = static_cast<float>(backend_.height());
  return std::min(a.x, b.x) <= -1 && std::min(a.y, b.y) <= -1 && std::max(a.x, b.x) >= w + 1 &&
         std::max(a.y, b.y) >= h + 1;
}

void RenderContext::DrawTexture(const Texture& texture, Vec2 center, Vec2 size, const Affine2& toWorld,
                                Color tint) {
  Mesh quad;
  Tessellate::Rect(quad, center, size, Color::White());
  DrawMesh(quad, toWorld, tint, &texture);
}

bool Renderer::isVisible() const {
  return gameObject() && !gameObject()->dormant() && isActiveAndEnabled();
}

int Renderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

Bounds2 Renderer::WorldBounds() const {
  Bounds2 b;
  if (gameObject()) b.Encapsulate(transform().position().xy());
  return b;
}

}  // namespace ink
