// Draws into a resizable desktop window, the game view letterboxed inside it and sized
// by the drawable (high-DPI) pixels.
#pragma once

#include <memory>
#include <string>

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

  void BeginFrame(Color background) override;
  void EndFrame() override;
  void CaptureNextFrame() override { captureNext_ = true; }
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

 private:
  WindowBackend() = default;
  SDL_Window* window_ = nullptr;
  bool captureNext_ = false;
  std::vector<std::uint8_t> captured_;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
};

}  // namespace ink
