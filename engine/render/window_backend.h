// Draws into a resizable desktop window, the game view letterboxed inside it and sized
// by the drawable (high-DPI) pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/view_mapping.h"
#include "engine/render/sdl_backend.h"

namespace ink {

class WindowBackend : public SdlBackend {
 public:
  // Opens the window; null (after one error line) when SDL has no display.
  static std::unique_ptr<WindowBackend> Create(const std::string& title, int width, int height, bool vsync);
  // Whether the window makes its OpenGL context through EGL on X11: with Mesa it starts
  // faster than GLX and draws alike. SDL_VIDEO_X11_FORCE_EGL=0 asks for GLX; when EGL
  // gives no renderer the window falls back to GLX by itself.
  static bool UsesEgl();
  ~WindowBackend() override;

  SDL_Window* window() const { return window_; }
  // Re-fits the game view after the window changed size or moved between screens.
  void RefreshViewport();
  // How window points map onto pixels of the game view, for pointer input.
  ViewMapping mapping() const;

  // A frame is held back until it ends; one that would paint exactly what the window
  // already shows (the same geometry, textures, background and view) is not drawn or
  // presented again, unless the window asked to be drawn afresh.
  void BeginFrame(Color background) override;
  void DrawGeometry(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount,
                    const Texture* texture) override;
  void EndFrame() override;
  // The window's contents were lost or changed size: the next frame is drawn whatever it holds.
  void RequestRedraw() { redraw_ = true; }
  // Frames drawn and presented since the window opened (the others matched the last).
  std::int64_t presentedFrames() const { return presented_; }
  void CaptureNextFrame() override { captureNext_ = true; }
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

 private:
  WindowBackend() = default;
  // One frame as drawn: what it is made of, to be replayed or matched against the next.
  struct Draw {
    int firstVertex, vertexCount, firstIndex, indexCount;
    const Texture* texture;
    std::uint64_t textureId, textureVersion;
  };
  struct FrameRecord {
    Color background;
    PixelRect viewport{};
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    std::vector<Draw> draws;
    std::vector<std::shared_ptr<const Texture>> textures;  // alive until the frame is drawn
    bool SameAs(const FrameRecord& o) const;
  };
  SDL_Window* window_ = nullptr;
  FrameRecord frame_, shown_;
  bool redraw_ = true;
  std::int64_t presented_ = 0;
  bool captureNext_ = false;
  std::vector<std::uint8_t> captured_;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
};

}  // namespace ink
