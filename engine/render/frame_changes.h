// Where the picture of a recorded frame can differ from the one before it, so that a
// window keeping its last picture redraws only that part.
//
// Under GL's rules a pixel's colour is made by the triangles that cover its centre, in
// their order, and nothing else. Triangles the two frames share, in the same order, paint
// alike; so a pixel can change only where a triangle of either frame lies that has no
// partner in the other. Those triangles' boxes, on a grid of tiles, are the changed part.
// The frames are paired triangle by triangle after their common start and end.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frame_record.h"

namespace ink {

class FrameChanges {
 public:
  static constexpr int kTile = 16;  // pixels a side

  // Rectangles of the view (at most `maxRects`) outside which `next` paints every pixel
  // as `last` did; empty when the pictures are the same. The frames share one view. Once
  // more than `mostCoverage` of the view is found changed the search stops and the
  // answer is the whole view.
  const std::vector<PixelRect>& Between(const FrameRecord& last, const FrameRecord& next, int maxRects,
                                        double mostCoverage = 1);
  // The share of the view the last rectangles cover (0 to 1, overlaps counted once).
  double coverage() const { return coverage_; }

 private:
  struct Triangle {
    int draw;
    int firstIndex;  // in the record's indices
  };
  static void Flatten(const FrameRecord& frame, std::vector<Triangle>& out);
  static bool Same(const FrameRecord& a, Triangle ta, const FrameRecord& b, Triangle tb);
  void Mark(const FrameRecord& frame, Triangle t);
  void Reset();
  void MakeRects(int maxRects);

  int columns_ = 0, rows_ = 0, width_ = 0, height_ = 0;
  std::vector<std::uint8_t> tiles_;
  std::size_t marked_ = 0;  // tiles set
  std::vector<Triangle> last_, next_;
  std::vector<PixelRect> rects_;
  double coverage_ = 0;
};

}  // namespace ink
