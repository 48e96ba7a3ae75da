/*
 * Runs SDL's software renderer on a surface in memory, using the drawing code of SdlBackend.
 * Create makes the surface, then the renderer on it, and the object owns both from then on. Pixels
 * are copied straight from the surface once SDL's queued commands have been flushed.
 */
#include "engine/render/offscreen_backend.h"

#include <cstring>

#include "engine/core/log.h"

namespace ink {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("Off-screen picture size " + std::to_string(width) + " x " + std::to_string(height) +
               " is out of range");
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Off-screen picture cannot be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("Off-screen renderer cannot be made: ") + SDL_GetError());
    // No object owns the surface yet, so this failure path has to free it itself.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<OffscreenBackend> b(new OffscreenBackend());
  b->surface_ = surface;
  b->Attach(renderer, {0, 0, width, height});
  return b;
}

// DestroyRenderer leaves the renderer pointer null, so the base destructor's second call finds
// nothing left to destroy.
OffscreenBackend::~OffscreenBackend() {
  // The renderer draws into the surface, so it goes first.
  DestroyRenderer();
  SDL_FreeSurface(surface_);
}

void OffscreenBackend::EndFrame() { SDL_RenderFlush(renderer()); }

bool OffscreenBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  SDL_RenderFlush(renderer());
  width = surface_->w;
  height = surface_->h;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  const auto* src = static_cast<const std::uint8_t*>(surface_->pixels);
  // Copied row by row because a surface row may be padded: pitch can exceed width * 4, while the
  // output is tightly packed.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                src + static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch), static_cast<size_t>(width) * 4);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return true;
}

}  // namespace ink
