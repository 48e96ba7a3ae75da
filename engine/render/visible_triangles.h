// The triangles of a recorded frame that can show, for a renderer that follows GL's rules.
//
// A pixel takes its colour from the triangles that cover its centre, in order; a
// triangle with an opaque colour and no texture replaces whatever lies under it there.
// Walking the frame from its last triangle back, the pixels such triangles are sure to
// cover are marked final; a triangle every pixel centre of which is final, or which
// covers none in the view, cannot show and is left out. Only centres well inside an
// edge count as covered and only centres well outside as not, so that the rasteriser
// snapping vertices to a fraction of a pixel makes no difference.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frame_record.h"

namespace ink {

class VisibleTriangles {
 public:
  // The indices of each draw of `frame` that can show inside `parts` of the view, in
  // their order: draw d's are indices()[first(d) ... first(d) + count(d)), counting from
  // the draw's first vertex.
  void Find(const FrameRecord& frame, const std::vector<PixelRect>& parts);
  const std::vector<int>& indices() const { return indices_; }
  int first(std::size_t draw) const { return ranges_[draw].first; }
  int count(std::size_t draw) const { return ranges_[draw].count; }
  // Triangles left out by the last Find.
  std::int64_t hiddenCount() const { return hidden_; }

 private:
  struct Range {
    int first, count;
  };
  // Whether every pixel centre that a box may hold is final (so for a box off the view).
  bool AllFinal(float minX, float maxX, float minY, float maxY) const;
  // Whether the triangle can show; marks what it covers when it is opaque.
  bool Visit(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, bool opaque);

  int width_ = 0, height_ = 0;
  PixelRect around_{};  // the box of the parts looked at
  float left() const { return static_cast<float>(around_.x); }
  float right() const { return static_cast<float>(around_.x + around_.w); }
  float top() const { return static_cast<float>(around_.y); }
  float bottom() const { return static_cast<float>(around_.y + around_.h); }
  std::vector<std::uint8_t> final_;  // one a pixel of the view
  std::vector<int> reversed_;        // kept triangles' indices, last triangle first
  std::vector<int> indices_;
  std::vector<Range> ranges_;
  std::int64_t hidden_ = 0;
};

}  // namespace ink
