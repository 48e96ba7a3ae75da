// A picture in memory (RGBA, 8 bits a channel, rows top to bottom) that any back end can
// draw. Back ends upload it on first use and drop their copy once the last handle is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace ink {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Null for a non-positive size or a pixel buffer of the wrong length.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Replaces the picture; back ends re-upload it on the next draw.
  bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  Texture() = default;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace ink
