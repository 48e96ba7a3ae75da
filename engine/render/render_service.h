// Draws every visible Renderer once a frame (Phase::Render) through the main camera,
// into the active back end (the null back end until a runner sets another).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace ink {

class RenderService : public EngineService {
 public:
  explicit RenderService(Engine& engine);

  RenderBackend& backend() const { return *backend_; }
  // Replaces the back end; null restores the null back end.
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  // Frames are drawn only while drawing is on (headless runs skip frames nobody sees).
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }

  // Draws the current state of the world now.
  void RenderFrame();
  // Draws the current state and reads it back as RGBA (rows top to bottom). A back
  // end that keeps no pixels is stood in for by an off-screen one of the same size.
  bool Capture(std::vector<std::uint8_t>& rgba, int& width, int& height);

  // The renderers drawn in the last frame, in drawing order.
  const std::vector<ObjectId>& lastDrawOrder() const { return lastDrawOrder_; }
  // Renderers skipped by a sprite mask in the last frame.
  int lastMaskedCount() const { return lastMasked_; }

 private:
  void DrawInto(RenderBackend& target);

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  bool drawing_ = true;
  RenderContext::BatchBuffers batch_;
  std::vector<ObjectId> lastDrawOrder_;
  int lastMasked_ = 0;
};

}  // namespace ink
