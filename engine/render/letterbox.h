// Where the portrait game view sits inside a drawable area of another shape.
#pragma once

#include <algorithm>
#include <cmath>

namespace ink {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The reference shape of the game view.
constexpr int kViewReferenceWidth = 720;
constexpr int kViewReferenceHeight = 1280;

// The largest rectangle of the reference shape centred in `width` x `height` pixels
// (bars left and right on wide areas, above and below on tall ones).
inline PixelRect Letterbox(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const double aspect = static_cast<double>(kViewReferenceWidth) / kViewReferenceHeight;
  PixelRect r;
  if (static_cast<double>(width) / height > aspect) {
    r.h = height;
    r.w = std::max(1, static_cast<int>(std::lround(height * aspect)));
  } else {
    r.w = width;
    r.h = std::max(1, static_cast<int>(std::lround(width / aspect)));
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

}  // namespace ink
