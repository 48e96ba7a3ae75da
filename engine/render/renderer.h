// The base of everything drawn, and the context it draws through.
//
// A Renderer draws while it is enabled and its object is active in the hierarchy.
// Draw order: sorting layer (assets/project.json "sortingLayers", "UI" last), then
// sortingOrder, then creation order. Everything is given in world units and passes
// through the current camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/render/affine.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

namespace ink {

class Camera;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// The view one frame is drawn with: which world rectangle lands on which pixels.
struct View {
  Vec2 center{0, 0};             // world point at the middle of the target
  float orthographicSize = 6.4f;  // half of the visible height, world units
  int pixelWidth = 720;
  int pixelHeight = 1280;

  float pixelsPerUnit() const;
  // `size` if it is a usable half-height (finite, above 1e-4), else the default 6.4.
  static float SafeOrthographicSize(float size);
  // World units to target pixels (y down).
  Affine2 WorldToPixel() const;
};

// Draws go to the back end in batches: consecutive draws with the same texture (or none)
// are joined into one submission, in order, so the picture is what drawing them one by
// one would give. Flush() (or the end of the context) sends what is held back.
class RenderContext {
 public:
  // Room for the batch; kept by whoever draws frame after frame, so that it is not
  // grown anew each frame.
  struct BatchBuffers {
    std::vector<PixelVertex> vertices;  // in target pixels
    std::vector<int> indices;           // into them
  };
  RenderContext(RenderBackend& backend, const View& view, Camera* camera = nullptr, BatchBuffers* buffers = nullptr);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  const View& view() const { return view_; }
  // The camera this frame is drawn through (null when drawn from a bare view).
  Camera* camera() const { return camera_; }
  // Target pixels per world unit: what text and fine detail should be rasterised at.
  float pixelsPerUnit() const { return view_.pixelsPerUnit(); }

  // Draws `mesh` (local units) placed by `toWorld`, every vertex colour times `tint`.
  void DrawMesh(const Mesh& mesh, const Affine2& toWorld, Color tint = Color::White(),
                const Texture* texture = nullptr);
  void DrawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                     std::size_t indexCount, const Affine2& toWorld, Color tint = Color::White(),
                     const Texture* texture = nullptr);
  // A textured quad: `texture` stretched over the rectangle `size` centred at `center`
  // (local units), placed by `toWorld`.
  void DrawTexture(const Texture& texture, Vec2 center, Vec2 size, const Affine2& toWorld,
                   Color tint = Color::White());
  // Sends the batch held back to the back end.
  void Flush();
  // Whether drawing `mesh` placed by `toWorld` and tinted `tint` paints every pixel of
  // the target with an opaque colour: it holds a fully opaque, untextured rectangle
  // that reaches past every edge. Nothing drawn before it can show.
  bool CoversTarget(const Mesh& mesh, const Affine2& toWorld, Color tint) const;
  // Whether the world box `world` reaches a pixel past every edge of the target, as
  // anything that covers it must.
  bool ReachesPastEdges(const Bounds2& world) const;

  RenderBackend& backend() const { return backend_; }

 private:
  RenderBackend& backend_;
  View view_;
  Camera* camera_ = nullptr;
  Affine2 worldToPixel_;
  // The batch, and the texture it shares, kept alive until it is sent.
  BatchBuffers ownBuffers_;
  BatchBuffers& batch_;
  const Texture* batchTexture_ = nullptr;
  std::shared_ptr<const Texture> batchTextureHold_;
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // Enabled and active in the hierarchy.
  bool isVisible() const;
  // Position of sortingLayerName in the project's drawing order.
  int sortingLayerIndex() const;
  // Draws this renderer's picture; called by the render service in draw order.
  virtual void Draw(RenderContext& context) = 0;
  // Whether this renderer's picture paints the whole target opaquely (see
  // RenderContext::CoversTarget), so what comes before it need not be drawn.
  virtual bool CoversTarget(const RenderContext&) const { return false; }
  // World-space box of what this renderer covers (used by masks); a point at the
  // object's position unless the renderer knows better.
  virtual Bounds2 WorldBounds() const;

 protected:
  // Adds the shared fields to a derived type's registry entry.
  template <class T>
  static void ReflectRenderer(TypeBuilder<T>& t) {
    t.Field("sortingLayerName", static_cast<std::string T::*>(&Renderer::sortingLayerName))
        .Field("sortingOrder", static_cast<int T::*>(&Renderer::sortingOrder))
        .Field("maskInteraction", static_cast<SpriteMaskInteraction T::*>(&Renderer::maskInteraction));
  }
};

}  // namespace ink

INK_ENUM_NAMES(ink::SpriteMaskInteraction, "None", "VisibleInsideMask", "VisibleOutsideMask")
