// Draws into a resizable desktop window, the game view letterboxed inside it and sized
// by the drawable (high-DPI) pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/view_mapping.h"
#include "engine/render/frame_changes.h"
#include "engine/render/frame_record.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/visible_triangles.h"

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
  // presented again, unless the window asked to be drawn afresh. Under GL's rules the
  // picture is kept in a texture between frames and only the part where the frame
  // differs from the last is drawn again (FrameChanges), then the whole is shown; and
  // triangles that cannot show are not drawn (VisibleTriangles).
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
  // Draws the frame straight into the window.
  void DrawWhole();
  // Draws the changed part of the frame into the kept picture and shows it; false when
  // the frame is better drawn whole (most of it changed, or no picture can be kept).
  bool DrawIntoPicture(bool afresh);
  bool MakePicture(int width, int height);
  // The draws of the frame that may touch `clip`, drawn inside it over the background.
  void DrawInside(const PixelRect& clip);

  SDL_Window* window_ = nullptr;
  FrameRecord frame_, shown_;
  FrameChanges changes_;
  VisibleTriangles visible_;  // of frame_, once it is to be drawn
  SDL_Texture* picture_ = nullptr;  // the game view as last shown, while pictureShown_
  int pictureWidth_ = 0, pictureHeight_ = 0;
  bool pictureShown_ = false;
  bool targets_ = false;  // the renderer can draw into textures
  std::vector<int> clipped_;
  bool redraw_ = true;
  std::int64_t presented_ = 0;
  bool captureNext_ = false;
  std::vector<std::uint8_t> captured_;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
};

}  // namespace ink
