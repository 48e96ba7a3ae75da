#include "engine/render/renderer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sorting_layers.h"

namespace ink {
namespace {

std::uint8_t Channel(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

}  // namespace

float View::SafeOrthographicSize(float size) { return std::isfinite(size) && size > 1e-4f ? size : 6.4f; }

float View::pixelsPerUnit() const {
  return static_cast<float>(std::max(pixelHeight, 1)) / (2.0f * SafeOrthographicSize(orthographicSize));
}

Affine2 View::WorldToPixel() const {
  float ppu = pixelsPerUnit();
  return {{ppu, 0},
          {0, -ppu},
          {static_cast<float>(pixelWidth) * 0.5f - center.x * ppu, static_cast<float>(pixelHeight) * 0.5f + center.y * ppu}};
}

RenderContext::RenderContext(RenderBackend& backend, const View& view, Camera* camera)
    : backend_(backend), view_(view), camera_(camera), worldToPixel_(view.WorldToPixel()) {}

RenderContext::~RenderContext() { Flush(); }

void RenderContext::Flush() {
  if (!batchIndices_.empty())
    backend_.DrawGeometry(batchVertices_.data(), static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                          static_cast<int>(batchIndices_.size()), batchTexture_);
  batchVertices_.clear();
  batchIndices_.clear();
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
  for (std::size_t i = 0; i < indexCount; ++i)
    if (indices[i] >= vertexCount) {
      Log::Warning("A mesh refers to vertex " + std::to_string(indices[i]) + " of " +
                   std::to_string(vertexCount) + "; not drawn");
      return;
    }
  if (!batchIndices_.empty() && texture != batchTexture_) Flush();
  if (batchIndices_.empty() && texture) {
    batchTexture_ = texture;
    batchTextureHold_ = texture->weak_from_this().lock();
  }
  const int first = static_cast<int>(batchVertices_.size());
  for (std::size_t i = 0; i < indexCount; ++i) batchIndices_.push_back(first + static_cast<int>(indices[i]));
  batchVertices_.resize(batchVertices_.size() + vertexCount);
  PixelVertex* out = batchVertices_.data() + first;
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
  // Where joining draws would change the picture, or a texture nobody else keeps alive,
  // the draw goes at once.
  if (!backend_.joinsDraws() || (texture && !batchTextureHold_)) Flush();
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
