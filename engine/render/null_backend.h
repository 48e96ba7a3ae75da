// A back end that draws nothing: tests count what would have been drawn.
#pragma once

#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"

namespace ink {

class NullBackend : public RenderBackend {
 public:
  explicit NullBackend(int width = kViewReferenceWidth, int height = kViewReferenceHeight) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame(Color) override { ResetCounts(); }
  void DrawGeometry(const PixelVertex*, int, const int*, int indexCount, const Texture*) override {
    CountDraw(indexCount);
  }
  void EndFrame() override {}
  bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

 private:
  int width_;
  int height_;
};

}  // namespace ink
