/*
 * Compares two recorded frames and gives the pixel rectangles that must be redrawn to turn the
 * first picture into the second. Between sizes a grid of tiles from the next frame's view, lists
 * both frames' triangles, skips their common start and end, marks the tiles under triangles
 * without a match, and turns the marked tiles into rectangles. The grid, lists and result are
 * members reused by each call, so the returned reference shows new contents after the next one.
 * Rectangles count from (0, 0); the viewport's own x and y play no part.
 */
#include "engine/render/frame_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ink {

void FrameChanges::Flatten(const FrameRecord& frame, std::vector<Triangle>& out) {
  out.clear();
  for (int d = 0; d < static_cast<int>(frame.draws.size()); ++d) {
    const FrameRecord::Draw& draw = frame.draws[static_cast<std::size_t>(d)];
    // One or two indices left over at the end form no triangle: 7 indices give triangles at 0 and
    // 3 only.
    for (int i = 0; i + 3 <= draw.indexCount; i += 3) out.push_back({d, draw.firstIndex + i});
  }
}

bool FrameChanges::Same(const FrameRecord& a, Triangle ta, const FrameRecord& b, Triangle tb) {
  const FrameRecord::Draw& da = a.draws[static_cast<std::size_t>(ta.draw)];
  const FrameRecord::Draw& db = b.draws[static_cast<std::size_t>(tb.draw)];
  // The version counts as well as the id, so a triangle whose corners stayed put still differs
  // when its texture's version does.
  if (da.textureId != db.textureId || da.textureVersion != db.textureVersion) return false;
  for (int k = 0; k < 3; ++k) {
    // Indices count from their own draw's firstVertex, so a triangle still matches when its
    // vertices sit at another offset in the other record.
    const PixelVertex& va = a.vertices[static_cast<std::size_t>(da.firstVertex + a.indices[static_cast<std::size_t>(ta.firstIndex + k)])];
    const PixelVertex& vb = b.vertices[static_cast<std::size_t>(db.firstVertex + b.indices[static_cast<std::size_t>(tb.firstIndex + k)])];
    // Bytes are stricter than float equality: 0.0 and -0.0 differ here, which costs a redraw and
    // never hides a change.
    if (std::memcmp(&va, &vb, sizeof(PixelVertex)) != 0) return false;
  }
  return true;
}

void FrameChanges::Mark(const FrameRecord& frame, Triangle t) {
  const FrameRecord::Draw& d = frame.draws[static_cast<std::size_t>(t.draw)];
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int k = 0; k < 3; ++k) {
    const PixelVertex& v = frame.vertices[static_cast<std::size_t>(d.firstVertex + frame.indices[static_cast<std::size_t>(t.firstIndex + k)])];
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // An infinite coordinate leaves the box without finite edges, and converting those to int is
  // undefined, so the whole grid counts as changed.
  if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) {
    std::fill(tiles_.begin(), tiles_.end(), 1);
    marked_ = tiles_.size();
    return;
  }
  // Every pixel whose centre the triangle may cover, with a pixel to spare for snapping.
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  if (maxX + 1 < 0 || maxY + 1 < 0 || minX - 1 >= w || minY - 1 >= h) return;
  // Clamping to the last pixel keeps the tile index inside the grid. For x from 20.5 to 40.2 the
  // pixels are 19 to 41, which is tile columns 1 to 2.
  const int x0 = static_cast<int>(std::clamp(std::floor(minX) - 1, 0.0f, w - 1)) / kTile;
  const int x1 = static_cast<int>(std::clamp(std::floor(maxX) + 1, 0.0f, w - 1)) / kTile;
  const int y0 = static_cast<int>(std::clamp(std::floor(minY) - 1, 0.0f, h - 1)) / kTile;
  const int y1 = static_cast<int>(std::clamp(std::floor(maxY) + 1, 0.0f, h - 1)) / kTile;
  for (int row = y0; row <= y1; ++row)
    for (std::uint8_t *tile = &tiles_[static_cast<std::size_t>(row * columns_ + x0)], *end = tile + (x1 - x0 + 1);
         tile != end; ++tile) {
      // Adds one only for a tile not yet set, so overlapping triangles don't inflate the count
      // that Between holds against its limit.
      marked_ += !*tile;
      *tile = 1;
    }
}

void FrameChanges::Reset() {
  // Needs columns_ and rows_ set first, and must run before Mark, which indexes this array.
  tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  marked_ = 0;
}

const std::vector<PixelRect>& FrameChanges::Between(const FrameRecord& last, const FrameRecord& next, int maxRects,
                                                    double mostCoverage) {
  width_ = std::max(next.viewport.w, 0);
  height_ = std::max(next.viewport.h, 0);
  // Rounds up so a partial tile covers the remainder: a width of 100 gives 7 columns, the last 4
  // pixels wide.
  columns_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  // Truncated to whole tiles: 45 x 80 tiles at 0.5 give 1800, and the search stops at the first
  // count above that. At a coverage of 1 the count cannot pass the limit.
  const std::size_t limit = static_cast<std::size_t>(std::max(mostCoverage, 0.0) * static_cast<double>(columns_ * rows_));
  Reset();
  Flatten(last, last_);
  Flatten(next, next_);
  const std::size_t lastCount = last_.size(), nextCount = next_.size();
  std::size_t prefix = 0, suffix = 0;
  while (prefix < std::min(lastCount, nextCount) && Same(last, last_[prefix], next, next_[prefix])) ++prefix;
  // Leaving out the prefix keeps a triangle from being counted at both ends. With two equal
  // triangles in last and three in next, prefix is 2 and suffix stays 0, leaving middles of 0 and
  // 1.
  while (suffix < std::min(lastCount, nextCount) - prefix &&
         Same(last, last_[lastCount - 1 - suffix], next, next_[nextCount - 1 - suffix]))
    ++suffix;
  const int lastMiddle = static_cast<int>(lastCount - prefix - suffix);
  const int nextMiddle = static_cast<int>(nextCount - prefix - suffix);
  auto lastAt = [&](int i) { return last_[prefix + static_cast<std::size_t>(i)]; };
  auto nextAt = [&](int j) { return next_[prefix + static_cast<std::size_t>(j)]; };

  // Triangles paired by their place in the middles: where the frames differ in where
  // things are rather than in how many triangles they have, that pairs what did not
  // change. (Triangles that came or went between two changes pair the rest wrongly,
  // which only makes more to redraw.)
  int i = 0;
  for (; i < std::min(lastMiddle, nextMiddle) && marked_ <= limit; ++i)
    if (!Same(last, lastAt(i), next, nextAt(i))) {
      // Both places change: the old one shows what was beneath, the new one gets the triangle.
      Mark(last, lastAt(i));
      Mark(next, nextAt(i));
    }
  // What the longer middle has left over has no partner. i carries on from the pairing loop, so no
  // triangle is skipped.
  for (int k = i; k < lastMiddle && marked_ <= limit; ++k) Mark(last, lastAt(k));
  for (int k = i; k < nextMiddle && marked_ <= limit; ++k) Mark(next, nextAt(k));
  if (marked_ > limit) {
    rects_.assign(1, {0, 0, width_, height_});
    coverage_ = 1;
    return rects_;
  }
  // MakeRects divides by this number, so it must be at least 1.
  MakeRects(std::max(maxRects, 1));
  return rects_;
}

void FrameChanges::MakeRects(int maxRects) {
  // Runs of changed tiles along each row, a run joined to the rect right above it when
  // they span the same columns (in tiles until the end).
  rects_.clear();
  bool banded = false;
  for (int row = 0; row < rows_ && !banded; ++row) {
    const std::uint8_t* line = tiles_.data() + static_cast<std::size_t>(row * columns_);
    for (int c = 0; c < columns_;) {
      if (!line[c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && line[end]) ++end;
      // A rect is extended only if it ends exactly at this row and spans the same columns: a run
      // over columns 2 to 4 in rows 5 and 6 becomes {2, 5, 3, 2}.
      auto above = std::find_if(rects_.begin(), rects_.end(),
                                [&](const PixelRect& r) { return r.x == c && r.w == end - c && r.y + r.h == row; });
      if (above != rects_.end()) ++above->h;
      else rects_.push_back({c, row, end - c, 1});
      c = end;
    }
    // Later rows can only add rects or lengthen them, so once there are too many the scan can
    // stop.
    banded = static_cast<int>(rects_.size()) > maxRects;
  }
  if (banded) {
    // Too many pieces: one box a band of rows, the bands as many as the rects allowed.
    rects_.clear();
    // Rounded up so the bands never outnumber maxRects: 80 rows and 3 rects give 27 rows a band,
    // starting at 0, 27 and 54.
    const int bandRows = (rows_ + maxRects - 1) / maxRects;
    for (int top = 0; top < rows_; top += bandRows) {
      // Starts as an inside-out box; c1 still at -1 afterwards means the band has no marked tile
      // and gets no rect.
      int c0 = columns_, c1 = -1, r0 = rows_, r1 = -1;
      for (int row = top; row < std::min(top + bandRows, rows_); ++row)
        for (int c = 0; c < columns_; ++c)
          if (tiles_[static_cast<std::size_t>(row * columns_ + c)]) {
            c0 = std::min(c0, c);
            c1 = std::max(c1, c);
            r0 = std::min(r0, row);
            r1 = std::max(r1, row);
          }
      if (c1 >= 0) rects_.push_back({c0, r0, c1 - c0 + 1, r1 - r0 + 1});
    }
  }
  double area = 0;
  for (PixelRect& r : rects_) {
    // From tiles to pixels, cut at the view's edge: in a view 100 wide, column 6 starts at 96 and
    // is 4 wide, not 16.
    r = {r.x * kTile, r.y * kTile, std::min(r.w * kTile, width_ - r.x * kTile), std::min(r.h * kTile, height_ - r.y * kTile)};
    area += static_cast<double>(r.w) * r.h;
  }
  // Neither runs nor bands overlap, so the plain sum counts each pixel once. A view without area
  // gives 0 rather than a division by zero.
  coverage_ = width_ > 0 && height_ > 0 ? area / (static_cast<double>(width_) * height_) : 0;
}

}  // namespace ink
