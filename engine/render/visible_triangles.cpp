#include "engine/render/visible_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ink {
namespace {

// How far a vertex may move when the rasteriser snaps it, and then some.
constexpr float kSnap = 1.0f / 64;

// floor(v) held within [lo, hi] (whole numbers), without a call into the maths library.
double FloorIn(float v, float lo, float hi) {
  v = std::clamp(v, lo, hi);
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}
double CeilIn(float v, float lo, float hi) { return -FloorIn(-v, -hi, -lo); }

}  // namespace

void VisibleTriangles::Find(const FrameRecord& frame, const std::vector<PixelRect>& parts) {
  width_ = std::max(frame.viewport.w, 0);
  height_ = std::max(frame.viewport.h, 0);
  // What lies outside the parts is not drawn: as good as final.
  final_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 1);
  int left = width_, top = height_, right = 0, bottom = 0;
  for (const PixelRect& part : parts) {
    const int x0 = std::clamp(part.x, 0, width_), x1 = std::clamp(part.x + part.w, 0, width_);
    const int y0 = std::clamp(part.y, 0, height_), y1 = std::clamp(part.y + part.h, 0, height_);
    for (int y = y0; y < y1 && x0 < x1; ++y)
      std::memset(final_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x0, 0,
                  static_cast<std::size_t>(x1 - x0));
    if (x0 < x1 && y0 < y1) {
      left = std::min(left, x0);
      top = std::min(top, y0);
      right = std::max(right, x1);
      bottom = std::max(bottom, y1);
    }
  }
  around_ = {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
  reversed_.clear();
  ranges_.assign(frame.draws.size(), {0, 0});
  hidden_ = 0;
  for (std::size_t d = frame.draws.size(); d-- > 0;) {
    const FrameRecord::Draw& draw = frame.draws[d];
    const PixelVertex* v = frame.vertices.data() + draw.firstVertex;
    const int* idx = frame.indices.data() + draw.firstIndex;
    const int start = static_cast<int>(reversed_.size());
    // A run of neighbouring triangles is mostly one picture's, in one place: one look
    // at the box of the run can settle them all.
    constexpr int kRun = 32;
    for (int end = draw.indexCount / 3; end > 0; end -= kRun) {
      const int begin = std::max(end - kRun, 0);
      float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
      for (int i = 3 * begin; i < 3 * end; ++i) {
        const PixelVertex& p = v[idx[i]];
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
      }
      if (AllFinal(minX, maxX, minY, maxY)) {
        hidden_ += end - begin;
        continue;
      }
      for (int i = 3 * end - 3; i >= 3 * begin; i -= 3) {
        const PixelVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        const bool opaque = !draw.texture && a.a == 255 && b.a == 255 && c.a == 255;
        if (Visit(a, b, c, opaque)) reversed_.push_back(i);
        else ++hidden_;
      }
    }
    ranges_[d] = {start, static_cast<int>(reversed_.size()) - start};
  }
  // Back into drawing order.
  indices_.clear();
  for (std::size_t d = 0; d < frame.draws.size(); ++d) {
    const int* idx = frame.indices.data() + frame.draws[d].firstIndex;
    const Range kept = ranges_[d];
    ranges_[d] = {static_cast<int>(indices_.size()), 3 * kept.count};
    for (int k = kept.first + kept.count; k-- > kept.first;) {
      const int i = reversed_[static_cast<std::size_t>(k)];
      indices_.insert(indices_.end(), idx + i, idx + i + 3);
    }
  }
}

bool VisibleTriangles::AllFinal(float minX, float maxX, float minY, float maxY) const {
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
  const double x0 = CeilIn(minX - kSnap - 0.5f, left(), right()), x1 = FloorIn(maxX + kSnap - 0.5f, left() - 1, right() - 1);
  const double y0 = CeilIn(minY - kSnap - 0.5f, top(), bottom()), y1 = FloorIn(maxY + kSnap - 0.5f, top() - 1, bottom() - 1);
  const std::size_t stride = static_cast<std::size_t>(width_);
  for (double y = y0; y <= y1 && x0 <= x1; ++y)
    if (std::memchr(final_.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x0), 0,
                    static_cast<std::size_t>(x1 - x0 + 1)))
      return false;
  return true;
}

bool VisibleTriangles::Visit(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, bool opaque) {
  const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return true;
  // Rows and columns of the centres that may be covered, inside the parts' box.
  const int x0 = static_cast<int>(CeilIn(minX - kSnap - 0.5f, left(), right()));
  const int x1 = static_cast<int>(FloorIn(maxX + kSnap - 0.5f, left() - 1, right() - 1));
  const int y0 = static_cast<int>(CeilIn(minY - kSnap - 0.5f, top(), bottom()));
  const int y1 = static_cast<int>(FloorIn(maxY + kSnap - 0.5f, top() - 1, bottom() - 1));
  if (x1 < x0 || y1 < y0) return false;
  std::uint8_t* rows = final_.data();
  const std::size_t stride = static_cast<std::size_t>(width_);
  auto at = [&](int x, int y) { return rows + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x); };
  constexpr int kFewCentres = 16;  // tried one by one; a bigger box row by row
  const bool few = (x1 - x0 + 1) * (y1 - y0 + 1) <= kFewCentres;
  if (few) {
    // Most hidden triangles are small and under final pixels all over their box.
    bool open = false;
    for (int y = y0; y <= y1 && !open; ++y)
      for (int x = x0; x <= x1 && !open; ++x) open = !*at(x, y);
    if (!open) return false;
  }
  // Each edge as an edge function, positive inside, in doubles so that the sums below
  // are exact to far less than the margin. A centre's distance from an edge is the
  // function over the edge's length, which lies between the L1 length / sqrt 2 and the
  // L1 length: the margin times the L1 length errs on the safe side both ways.
  const double area = (double{b.x} - a.x) * (double{c.y} - a.y) - (double{b.y} - a.y) * (double{c.x} - a.x);
  if (area == 0) return true;  // flat: left to the rasteriser
  const double turn = area > 0 ? 1.0 : -1.0;
  const PixelVertex* corners[3] = {&a, &b, &c};
  double nx[3], ny[3], e[3], reach[3];
  for (int k = 0; k < 3; ++k) {
    const PixelVertex& p = *corners[k];
    const PixelVertex& q = *corners[(k + 1) % 3];
    const double dx = double{q.x} - p.x, dy = double{q.y} - p.y;
    nx[k] = -dy * turn;
    ny[k] = dx * turn;
    e[k] = -(nx[k] * p.x + ny[k] * p.y);
    reach[k] = kSnap * (std::abs(dx) + std::abs(dy));
  }
  // Whether centre (x, y) lies `side` (+1 well inside, -1 maybe inside) of every edge.
  auto inside = [&](int x, int y, double side) {
    const double cx = x + 0.5, cy = y + 0.5;
    return nx[0] * cx + ny[0] * cy + e[0] >= side * reach[0] && nx[1] * cx + ny[1] * cy + e[1] >= side * reach[1] &&
           nx[2] * cx + ny[2] * cy + e[2] >= side * reach[2];
  };
  if (few) {
    bool shows = false;
    for (int y = y0; y <= y1 && !shows; ++y)
      for (int x = x0; x <= x1 && !shows; ++x) shows = !*at(x, y) && inside(x, y, -1);
    if (!shows) return false;
    if (opaque)
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          if (inside(x, y, 1)) *at(x, y) = 1;
    return true;
  }
  // The columns of row y whose centres lie `side` of every edge, with one more on each
  // side for rounding (an edge along the row, whose bound along it rounding would throw
  // far, bounds the row as a whole). Each bound moves along the rows by a fixed step.
  constexpr double kAlong = 1e-9, kSlack = 1e-6;
  double start[3], step[3], slack[3];
  int bound[3];  // +1 the edge bounds a row's start, -1 its end, 0 the row as a whole
  for (int k = 0; k < 3; ++k) {
    const double size = std::abs(nx[k]) + std::abs(ny[k]);
    bound[k] = nx[k] > kAlong * size ? 1 : nx[k] < -kAlong * size ? -1 : 0;
    // The column where the edge's function reaches the margin, at row 0: nx * cx = rest.
    start[k] = bound[k] ? (-ny[k] * 0.5 - e[k]) / nx[k] - 0.5 : -ny[k] * 0.5 - e[k];
    step[k] = bound[k] ? -ny[k] / nx[k] : -ny[k];
    slack[k] = kSlack * size;
  }
  auto span = [&](int y, double side, int& lo, int& hi) {
    double first = x0, last = x1;
    for (int k = 0; k < 3; ++k) {
      const double where = start[k] + step[k] * y;
      if (bound[k] > 0) first = std::max(first, std::ceil(where + side * reach[k] / nx[k]) - 1);
      else if (bound[k] < 0) last = std::min(last, std::floor(where + side * reach[k] / nx[k]) + 1);
      else if (where + side * reach[k] > slack[k]) last = first - 1;
    }
    lo = static_cast<int>(first);
    hi = static_cast<int>(std::max(last, first - 1));
  };
  // Marking before the triangle is known to show does no harm: were it hidden, what it
  // is sure to cover would be final already.
  bool shows = false;
  for (int y = y0; y <= y1; ++y) {
    int lo = 0, hi = 0;
    if (!shows) {
      span(y, -1, lo, hi);
      while (lo <= hi && !inside(lo, y, -1)) ++lo;
      while (hi >= lo && !inside(hi, y, -1)) --hi;
      shows = hi >= lo && std::memchr(at(lo, y), 0, static_cast<std::size_t>(hi - lo + 1)) != nullptr;
      if (shows && !opaque) return true;
    }
    if (!opaque) continue;
    span(y, 1, lo, hi);
    while (lo <= hi && !inside(lo, y, 1)) ++lo;
    while (hi >= lo && !inside(hi, y, 1)) --hi;
    if (hi >= lo) std::memset(at(lo, y), 1, static_cast<std::size_t>(hi - lo + 1));
  }
  return shows;
}

}  // namespace ink
