// Renders frames into an RGBA picture in memory, with no display (headless runs and
// screenshots).
#pragma once

#include <memory>
#include <string>

#include "engine/render/sdl_backend.h"

namespace ink {

class OffscreenBackend : public SdlBackend {
 public:
  // Null (after one error line) when SDL cannot make the picture.
  static std::unique_ptr<OffscreenBackend> Create(int width = kViewReferenceWidth,
                                                  int height = kViewReferenceHeight);
  ~OffscreenBackend() override;

  void EndFrame() override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

 private:
  OffscreenBackend() = default;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace ink
