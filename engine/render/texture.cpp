/*
 * Admits a picture only when its buffer length matches its size, and raises the version on each
 * accepted replacement while the id stays put, so a cached copy can be recognised as stale.
 */
#include "engine/render/texture.h"

#include <atomic>

namespace ink {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};

bool ValidSize(int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Limits come before the casts, so no negative reaches size_t; 2 by 3 needs 24 bytes.
  return width > 0 && height > 0 && width <= 16384 && height <= 16384 &&
         rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (!ValidSize(width, height, rgba)) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->id_ = nextTextureId++;
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(rgba);
  return t;
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (!ValidSize(width, height, rgba)) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

}  // namespace ink
