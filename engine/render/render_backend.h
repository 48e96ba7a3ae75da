// Where frames go: the SDL window, an off-screen RGBA picture, or nowhere (tests).
// Back ends work in target pixels of the game view: x right, y down from its top left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ink {

class Texture;

struct PixelVertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Pixel size of the game view (letterbox bars excluded).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void BeginFrame(Color background) = 0;
  virtual void DrawGeometry(const PixelVertex* vertices, int vertexCount, const int* indices,
                            int indexCount, const Texture* texture) = 0;
  virtual void EndFrame() = 0;
  // Whether the renderer draws as GL does: every triangle on its own, filling the
  // pixels whose centres it covers. Then consecutive draws with the same texture may go
  // as one and a triangle that covers no pixel centre may be left out, the picture
  // unchanged. SDL's software renderer does not (it draws neighbouring triangles that
  // make a rectangle as one rectangle).
  virtual bool followsGlRules() const { return true; }
  // Asks that the next finished frame be kept for ReadPixels (back ends whose frames
  // vanish on presentation read them back only when asked).
  virtual void CaptureNextFrame() {}
  // The last finished (or captured) frame as RGBA rows top to bottom; false when it
  // cannot be read.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

  // Geometry submissions since the frame began.
  int drawCalls() const { return drawCalls_; }
  std::int64_t triangleCount() const { return triangles_; }

 protected:
  void CountDraw(int indexCount) {
    ++drawCalls_;
    triangles_ += indexCount / 3;
  }
  void ResetCounts() {
    drawCalls_ = 0;
    triangles_ = 0;
  }

 private:
  int drawCalls_ = 0;
  std::int64_t triangles_ = 0;
};

}  // namespace ink
