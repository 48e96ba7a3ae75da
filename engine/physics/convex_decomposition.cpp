#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "engine/physics/physics_settings.h"

namespace ink::physics {

namespace {

float DistanceSquared(Vec2 a, Vec2 b) { return (a - b).LengthSquared(); }

// |cross| below this fraction of the two edge lengths counts as a straight line.
constexpr float kStraightSine = 1e-5f;

bool IsStraight(Vec2 a, Vec2 b, Vec2 c) {
  Vec2 e1 = b - a, e2 = c - b;
  float scale = e1.Length() * e2.Length();
  return std::fabs(Cross(e1, e2)) <= kStraightSine * scale;
}

bool IsConvexOutline(const std::vector<Vec2>& v) {
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(v[i] - v[(i + n - 1) % n], v[(i + 1) % n] - v[i]) <= 0) return false;
  return true;
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

using Triangle = std::array<int, 3>;

// Ear clipping over a cleaned counter-clockwise outline that does not cross itself.
std::vector<Triangle> Triangulate(const std::vector<Vec2>& v) {
  int n = static_cast<int>(v.size());
  std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    prev[static_cast<size_t>(i)] = (i + n - 1) % n;
    next[static_cast<size_t>(i)] = (i + 1) % n;
  }
  auto P = [&](int i) { return prev[static_cast<size_t>(i)]; };
  auto N = [&](int i) { return next[static_cast<size_t>(i)]; };
  auto at = [&](int i) { return v[static_cast<size_t>(i)]; };
  auto convex = [&](int i) { return Cross(at(i) - at(P(i)), at(N(i)) - at(i)) > 0; };
  // Only corners that are not convex can lie inside an ear of a simple outline; a
  // grid of about one corner per cell finds the ones near a candidate ear.
  std::vector<bool> removed(static_cast<size_t>(n), false);
  Vec2 lo = v[0], hi = v[0];
  for (Vec2 p : v) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  float cell = std::max(std::sqrt(std::max((hi.x - lo.x) * (hi.y - lo.y), 1e-12f) / static_cast<float>(n)), 1e-6f);
  int gw = std::clamp(static_cast<int>((hi.x - lo.x) / cell) + 1, 1, 1024);
  int gh = std::clamp(static_cast<int>((hi.y - lo.y) / cell) + 1, 1, 1024);
  auto column = [&](float x) { return std::clamp(static_cast<int>((x - lo.x) / cell), 0, gw - 1); };
  auto row = [&](float y) { return std::clamp(static_cast<int>((y - lo.y) / cell), 0, gh - 1); };
  // The grid as one list of corners sorted by cell, cell c holding [cellStart[c], cellStart[c + 1]).
  auto cellOf = [&](int i) { return static_cast<size_t>(row(at(i).y) * gw + column(at(i).x)); };
  std::vector<int> cellStart(static_cast<size_t>(gw * gh) + 1, 0), cellCorners(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ++cellStart[cellOf(i) + 1];
  for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
  {
    std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
    for (int i = 0; i < n; ++i) cellCorners[static_cast<size_t>(fill[cellOf(i)]++)] = i;
  }
  auto isEar = [&](int i) {
    if (!convex(i)) return false;
    int a = P(i), c = N(i);
    Vec2 pa = at(a), pb = at(i), pc = at(c);
    int x0 = column(std::min({pa.x, pb.x, pc.x})), x1 = column(std::max({pa.x, pb.x, pc.x}));
    int y0 = row(std::min({pa.y, pb.y, pc.y})), y1 = row(std::max({pa.y, pb.y, pc.y}));
    for (int gy = y0; gy <= y1; ++gy)
      for (int gx = x0; gx <= x1; ++gx)
        for (int k = cellStart[static_cast<size_t>(gy * gw + gx)]; k < cellStart[static_cast<size_t>(gy * gw + gx) + 1]; ++k) {
          const int j = cellCorners[static_cast<size_t>(k)];
          if (removed[static_cast<size_t>(j)] || j == a || j == i || j == c || convex(j)) continue;
          Vec2 p = at(j);
          if (p == pa || p == pb || p == pc) continue;
          if (InTriangle(p, pa, pb, pc)) return false;
        }
    return true;
  };
  auto unlink = [&](int i) {
    next[static_cast<size_t>(P(i))] = N(i);
    prev[static_cast<size_t>(N(i))] = P(i);
    removed[static_cast<size_t>(i)] = true;
  };

  std::vector<Triangle> out;
  out.reserve(static_cast<size_t>(n));
  int remaining = n, i = 0, misses = 0;
  while (remaining > 3) {
    if (isEar(i)) {
      out.push_back({P(i), i, N(i)});
      unlink(i);
      --remaining;
      misses = 0;
      i = N(i);
      continue;
    }
    i = N(i);
    if (++misses < remaining) continue;
    // Stuck (rounding has made the rest degenerate): cut a convex corner off without
    // a piece. Losing a sliver of cover beats covering what lies outside the outline.
    int drop = i;
    for (int k = 0, j = i; k < remaining; ++k, j = N(j))
      if (convex(j)) {
        drop = j;
        break;
      }
    i = N(drop);
    unlink(drop);
    --remaining;
    misses = 0;
  }
  out.push_back({P(i), i, N(i)});
  return out;
}

// Which piece owns each directed edge, with the edges grouped by their first corner: a
// corner has only a handful, so a lookup is a short scan. A directed edge given twice
// keeps its last owner.
class EdgeOwners {
 public:
  EdgeOwners(int corners, const std::vector<std::array<int, 3>>& edges) : begin_(static_cast<size_t>(corners) + 1, 0) {
    for (const auto& e : edges) ++begin_[static_cast<size_t>(e[0]) + 1];
    for (size_t k = 1; k < begin_.size(); ++k) begin_[k] += begin_[k - 1];
    to_.resize(edges.size());
    owner_.resize(edges.size());
    std::vector<int> fill(begin_.begin(), begin_.end() - 1);
    for (const auto& e : edges) {
      const auto slot = static_cast<size_t>(fill[static_cast<size_t>(e[0])]++);
      to_[slot] = e[1];
      owner_[slot] = e[2];
    }
    for (int a = 0; a < corners; ++a)
      for (int k = Begin(a); k < Begin(a + 1); ++k)
        for (int later = k + 1; later < Begin(a + 1); ++later)
          if (to_[static_cast<size_t>(later)] == to_[static_cast<size_t>(k)]) owner_[static_cast<size_t>(k)] = kGone;
  }
  // The owner of a -> b, or null.
  int* Find(int a, int b) {
    for (int k = Begin(a); k < Begin(a + 1); ++k)
      if (to_[static_cast<size_t>(k)] == b && owner_[static_cast<size_t>(k)] != kGone) return &owner_[static_cast<size_t>(k)];
    return nullptr;
  }
  void Erase(int a, int b) {
    if (int* o = Find(a, b)) *o = kGone;
  }
  // Every edge a -> b with a < b whose reverse is there too, in order of (a, b).
  std::vector<std::pair<int, int>> SharedEdges() {
    std::vector<std::pair<int, int>> out;
    for (int a = 0; a + 1 < static_cast<int>(begin_.size()); ++a)
      for (int k = Begin(a); k < Begin(a + 1); ++k) {
        const int b = to_[static_cast<size_t>(k)];
        if (owner_[static_cast<size_t>(k)] != kGone && a < b && Find(b, a)) out.emplace_back(a, b);
      }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  static constexpr int kGone = -1;
  int Begin(int a) const { return begin_[static_cast<size_t>(a)]; }
  std::vector<int> begin_;
  std::vector<int> to_, owner_;
};

// A piece's corners: never more than Box2D takes, so they live in place.
struct Corners {
  std::array<int, kMaxPolygonVertices> at{};
  int n = 0;
  // The same corners starting from `first` (as they are when it is not one of them).
  Corners StartingAt(int first) const {
    int k0 = 0;
    while (k0 < n && at[static_cast<size_t>(k0)] != first) ++k0;
    Corners r;
    r.n = n;
    for (int k = 0; k < n; ++k) r.at[static_cast<size_t>(k)] = at[static_cast<size_t>((k0 + k) % n)];
    return r;
  }
};

// Greedy Hertel-Mehlhorn: removes a diagonal whenever the two pieces beside it form a
// convex piece of at most kMaxPolygonVertices vertices.
std::vector<std::vector<int>> MergeConvex(const std::vector<Vec2>& v, const std::vector<Triangle>& tris) {
  std::vector<Corners> polys;
  std::vector<bool> alive;
  std::vector<std::array<int, 3>> edges;  // from, to, owning piece
  polys.reserve(tris.size());
  edges.reserve(3 * tris.size());
  for (const Triangle& t : tris) {
    Vec2 a = v[static_cast<size_t>(t[0])], b = v[static_cast<size_t>(t[1])], c = v[static_cast<size_t>(t[2])];
    bool ccw = Cross(b - a, c - b) > 0;
    int id = static_cast<int>(polys.size());
    Corners tri;
    tri.at = {t[0], t[1], t[2]};
    tri.n = 3;
    polys.push_back(tri);
    alive.push_back(true);
    // Clockwise leftovers of a crossing outline are kept but never merged.
    if (!ccw) continue;
    for (int k = 0; k < 3; ++k) edges.push_back({t[static_cast<size_t>(k)], t[static_cast<size_t>((k + 1) % 3)], id});
  }
  EdgeOwners edgeOwner(static_cast<int>(v.size()), edges);
  auto pt = [&](int i) { return v[static_cast<size_t>(i)]; };
  auto convexAt = [&](int a, int b, int c) { return Cross(pt(b) - pt(a), pt(c) - pt(b)) > 0; };

  for (auto [u, w] : edgeOwner.SharedEdges()) {
    int* fp = edgeOwner.Find(u, w);
    int* fq = edgeOwner.Find(w, u);
    if (!fp || !fq) continue;
    int p = *fp, q = *fq;
    if (p == q || !alive[static_cast<size_t>(p)] || !alive[static_cast<size_t>(q)]) continue;
    const Corners& P = polys[static_cast<size_t>(p)];
    const Corners& Q = polys[static_cast<size_t>(q)];
    if (P.n + Q.n - 2 > kMaxPolygonVertices) continue;
    // P holds u->w, Q holds w->u. Merged: P from w round to u, then Q's inner vertices.
    const Corners pr = P.StartingAt(w);  // w ... u
    const Corners qr = Q.StartingAt(u);  // u ... w
    Corners merged = pr;
    for (int k = 1; k + 1 < qr.n; ++k) merged.at[static_cast<size_t>(merged.n++)] = qr.at[static_cast<size_t>(k)];
    int m = merged.n;
    int iu = pr.n - 1;  // position of u
    auto idx = [&](int k) { return merged.at[static_cast<size_t>((k + m) % m)]; };
    if (!convexAt(idx(iu - 1), idx(iu), idx(iu + 1)) || !convexAt(idx(-1), idx(0), idx(1))) continue;
    edgeOwner.Erase(u, w);
    edgeOwner.Erase(w, u);
    for (int k = 0; k < Q.n; ++k)
      if (int* e = edgeOwner.Find(Q.at[static_cast<size_t>(k)], Q.at[static_cast<size_t>((k + 1) % Q.n)])) *e = p;
    alive[static_cast<size_t>(q)] = false;
    polys[static_cast<size_t>(p)] = merged;
  }
  std::vector<std::vector<int>> out;
  for (size_t k = 0; k < polys.size(); ++k)
    if (alive[k]) out.emplace_back(polys[k].at.begin(), polys[k].at.begin() + polys[k].n);
  return out;
}


struct Crossing {
  int i, j;  // edges i -> i+1 and j -> j+1 (i < j) cross properly at x
  Vec2 x;
};

// The first proper crossing of two non-neighbouring edges of a closed outline, found
// by sweeping edges in order of their left end.
std::optional<Crossing> SweepForCrossing(const std::vector<Vec2>& v) {
  int n = static_cast<int>(v.size());
  if (n < 4) return std::nullopt;
  auto at = [&](int k) { return v[static_cast<size_t>(k == n ? 0 : k)]; };
  // Each edge's extent, worked out once: the sort and the sweep read them many times.
  struct Extent {
    float minX, maxX, minY, maxY;
  };
  std::vector<Extent> box(static_cast<size_t>(n));
  std::vector<int> order(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    order[static_cast<size_t>(k)] = k;
    const Vec2 a = at(k), b = at(k + 1);
    box[static_cast<size_t>(k)] = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
  }
  auto extent = [&](int k) -> const Extent& { return box[static_cast<size_t>(k)]; };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return extent(a).minX < extent(b).minX; });
  auto side = [](Vec2 a, Vec2 b, Vec2 p) { return Cross(b - a, p - a); };
  for (size_t ia = 0; ia < order.size(); ++ia) {
    int e = order[ia];
    Vec2 a = at(e), b = at(e + 1);
    const Extent& E = extent(e);
    float top = E.maxY, bottom = E.minY;
    for (size_t ib = ia + 1; ib < order.size() && extent(order[ib]).minX <= E.maxX; ++ib) {
      int f = order[ib];
      const Extent& F = extent(f);
      if (F.maxY < bottom || F.minY > top) continue;
      int lo = std::min(e, f), hi = std::max(e, f);
      if (hi - lo < 2 || (lo == 0 && hi == n - 1)) continue;  // neighbours share a corner
      Vec2 c = at(f), d = at(f + 1);
      float d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
      if (!((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) || !((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) continue;
      Vec2 p = at(lo), q = at(lo + 1), r = at(hi), s = at(hi + 1);
      float t = side(r, s, p) / (side(r, s, p) - side(r, s, q));
      return Crossing{lo, hi, p + (q - p) * t};
    }
  }
  return std::nullopt;
}

// Sweeps along the outline's longer extent, where edges overlap the least.
std::optional<Crossing> FindCrossing(const std::vector<Vec2>& v) {
  float x0 = v.empty() ? 0 : v[0].x, x1 = x0, y0 = v.empty() ? 0 : v[0].y, y1 = y0;
  for (Vec2 p : v) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (x1 - x0 >= y1 - y0) return SweepForCrossing(v);
  std::vector<Vec2> flipped;
  flipped.reserve(v.size());
  for (Vec2 p : v) flipped.push_back({p.y, p.x});
  auto c = SweepForCrossing(flipped);
  if (c) c->x = {c->x.y, c->x.x};
  return c;
}

// How often the closed outline winds around p (nonzero: p is inside).
int WindingNumber(const std::vector<Vec2>& v, Vec2 p) {
  int w = 0;
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = v[i], b = v[(i + 1) % n];
    if (a.y <= p.y) {
      if (b.y > p.y && Cross(b - a, p - a) > 0) ++w;
    } else if (b.y <= p.y && Cross(b - a, p - a) < 0) {
      --w;
    }
  }
  return w;
}

// A point just inside a counter-clockwise loop, beside the middle of its longest edge.
Vec2 InsidePoint(const std::vector<Vec2>& loop) {
  size_t n = loop.size(), best = 0;
  float bestLength = -1;
  for (size_t i = 0; i < n; ++i) {
    float l = (loop[(i + 1) % n] - loop[i]).Length();
    if (l > bestLength) {
      bestLength = l;
      best = i;
    }
  }
  Vec2 a = loop[best], b = loop[(best + 1) % n];
  Vec2 e = (b - a).Normalized();
  return (a + b) * 0.5f + Vec2{-e.y, e.x} * std::min(1e-3f, 0.1f * bestLength);
}

// The outer corner that a bridge from hole corner M can reach: straight to the
// right of M, as ear clipping with holes usually does; poly.size() for none.
size_t BridgeTarget(const std::vector<Vec2>& poly, Vec2 M) {
  size_t n = poly.size();
  // The nearest outer edge that a ray from M towards +x meets.
  float hitX = std::numeric_limits<float>::infinity();
  size_t edge = n;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    if (a.y == b.y || (a.y > M.y && b.y > M.y) || (a.y < M.y && b.y < M.y)) continue;
    float x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x >= M.x && x < hitX) {
      hitX = x;
      edge = i;
    }
  }
  if (edge == n) return n;
  size_t p = poly[edge].x > poly[(edge + 1) % n].x ? edge : (edge + 1) % n;
  // A reflex corner inside the triangle M, hit, P would hide P: bridge to the one
  // closest in angle to the ray instead.
  Vec2 I{hitX, M.y};
  auto inside = [&](Vec2 q) {
    float c1 = Cross(I - M, q - M), c2 = Cross(poly[p] - I, q - I), c3 = Cross(M - poly[p], q - poly[p]);
    return (c1 >= 0 && c2 >= 0 && c3 >= 0) || (c1 <= 0 && c2 <= 0 && c3 <= 0);
  };
  float bestTan = std::numeric_limits<float>::infinity();
  for (size_t r = 0; r < n; ++r) {
    Vec2 q = poly[r];
    if (r == p || q.x <= M.x || q == M) continue;
    bool reflex = Cross(q - poly[(r + n - 1) % n], poly[(r + 1) % n] - q) <= 0;
    if (!reflex || !inside(q)) continue;
    float tan = std::fabs(q.y - M.y) / (q.x - M.x);
    if (tan < bestTan) {
      bestTan = tan;
      p = r;
    }
  }
  return p;
}

// Joins a clockwise hole into a counter-clockwise outer loop with a bridge edge (or
// at the corner they share), giving one weakly simple outline to ear-clip.
std::vector<Vec2> BridgeHole(const std::vector<Vec2>& poly, const std::vector<Vec2>& hole) {
  size_t n = poly.size();
  size_t m = hole.size(), p = n;
  for (size_t k = 0; k < hole.size() && m == hole.size(); ++k)
    for (size_t i = 0; i < n; ++i)
      if (hole[k] == poly[i]) {
        m = k;
        p = i;
        break;
      }
  if (m == hole.size()) {
    m = static_cast<size_t>(std::max_element(hole.begin(), hole.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; }) -
                            hole.begin());
    p = BridgeTarget(poly, hole[m]);
  }
  if (p == n) return poly;  // nowhere to bridge: rounding put the hole outside
  Vec2 M = hole[m];
  bool touching = M == poly[p];
  std::vector<Vec2> joined(poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(p) + 1);
  for (size_t k = touching ? 1 : 0; k < hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
  if (!touching) joined.push_back(M);
  joined.push_back(poly[p]);
  joined.insert(joined.end(), poly.begin() + static_cast<std::ptrdiff_t>(p) + 1, poly.end());
  return joined;
}

// A clockwise hole that touches its counter-clockwise outer loop at two or more
// corners (a closed loop of a stroke does, at its crossings) cuts the ring between
// them into simple loops: outer from one shared corner to the next, back along the
// hole. Empty when the hole touches fewer than twice or the pieces do not add up.
std::vector<std::vector<Vec2>> SplitAroundHole(const std::vector<Vec2>& outer, const std::vector<Vec2>& hole) {
  std::vector<std::pair<size_t, size_t>> shared;  // (outer index, hole index), by outer index
  for (size_t i = 0; i < outer.size(); ++i)
    for (size_t k = 0; k < hole.size(); ++k)
      if (outer[i] == hole[k]) {
        shared.emplace_back(i, k);
        break;
      }
  if (shared.size() < 2) return {};
  std::vector<std::vector<Vec2>> pieces;
  float area = 0;
  for (size_t s = 0; s < shared.size(); ++s) {
    auto [ia, ka] = shared[s];
    auto [ib, kb] = shared[(s + 1) % shared.size()];
    std::vector<Vec2> piece;
    for (size_t i = ia;; i = (i + 1) % outer.size()) {
      piece.push_back(outer[i]);
      if (i == ib) break;
    }
    for (size_t k = (kb + 1) % hole.size(); k != ka; k = (k + 1) % hole.size()) piece.push_back(hole[k]);
    area += SignedArea2(piece);
    pieces.push_back(std::move(piece));
  }
  float expected = SignedArea2(outer) + SignedArea2(hole);
  if (std::fabs(area - expected) > 1e-3f * std::fabs(SignedArea2(outer))) return {};
  return pieces;
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& outline) {
  float a = 0;
  size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) a += Cross(outline[i], outline[(i + 1) % n]);
  return a;
}

ConvexPiece Box2DHull(const std::vector<Vec2>& points) {
  int count = static_cast<int>(points.size());
  if (count < 3 || count > kMaxPolygonVertices) return {};
  for (Vec2 p : points)
    if (!IsSane(p)) return {};
  // Welding, as b2PolygonShape::Set does it.
  std::array<Vec2, kMaxPolygonVertices> ps{};
  int n = 0;
  for (Vec2 p : points) {
    bool unique = true;
    for (int j = 0; j < n; ++j)
      if (DistanceSquared(p, ps[static_cast<size_t>(j)]) < kWeldDistance * kWeldDistance) {
        unique = false;
        break;
      }
    if (unique) ps[static_cast<size_t>(n++)] = p;
  }
  if (n < 3) return {};
  // Gift wrapping from the right-most point, collinear points skipped to the farthest.
  int i0 = 0;
  float x0 = ps[0].x;
  for (int i = 1; i < n; ++i) {
    float x = ps[static_cast<size_t>(i)].x;
    if (x > x0 || (x == x0 && ps[static_cast<size_t>(i)].y < ps[static_cast<size_t>(i0)].y)) {
      i0 = i;
      x0 = x;
    }
  }
  std::array<int, kMaxPolygonVertices> hull{};
  int m = 0, ih = i0;
  for (;;) {
    if (m >= kMaxPolygonVertices) return {};  // Box2D would assert here
    hull[static_cast<size_t>(m)] = ih;
    int ie = 0;
    for (int j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      Vec2 r = ps[static_cast<size_t>(ie)] - ps[static_cast<size_t>(hull[static_cast<size_t>(m)])];
      Vec2 w = ps[static_cast<size_t>(j)] - ps[static_cast<size_t>(hull[static_cast<size_t>(m)])];
      float c = Cross(r, w);
      if (c < 0.0f) ie = j;
      if (c == 0.0f && w.LengthSquared() > r.LengthSquared()) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  if (m < 3) return {};
  ConvexPiece out;
  for (int i = 0; i < m; ++i) out.push_back(ps[static_cast<size_t>(hull[static_cast<size_t>(i)])]);
  constexpr float kEps = 1.1920929e-7f;  // FLT_EPSILON, Box2D's b2_epsilon
  for (int i = 0; i < m; ++i)
    if (DistanceSquared(out[static_cast<size_t>((i + 1) % m)], out[static_cast<size_t>(i)]) <= kEps * kEps) return {};
  // Area the way b2PolygonShape's centroid computes it.
  Vec2 s = out[0];
  float area = 0;
  for (int i = 0; i < m; ++i) {
    Vec2 p1 = out[0] - s;
    Vec2 p2 = out[static_cast<size_t>(i)] - s;
    Vec2 p3 = (i + 1 < m ? out[static_cast<size_t>(i + 1)] : out[0]) - s;
    area += 0.5f * Cross(p2 - p1, p3 - p1);
  }
  if (!(area > kMinPieceArea)) return {};
  return out;
}

std::vector<Vec2> CleanOutline(const std::vector<Vec2>& outline) {
  std::vector<Vec2> v;
  v.reserve(outline.size());
  for (Vec2 p : outline) {
    if (!IsSane(p)) continue;
    if (!v.empty() && DistanceSquared(p, v.back()) <= kLinearSlop * kLinearSlop) continue;
    v.push_back(p);
  }
  while (v.size() > 1 && DistanceSquared(v.back(), v.front()) <= kLinearSlop * kLinearSlop) v.pop_back();
  // Straight-through and spike corners add no area; each removal may expose another.
  bool changed = true;
  while (changed && v.size() >= 3) {
    changed = false;
    std::vector<Vec2> kept;
    kept.reserve(v.size());
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = kept.empty() ? v[(i + n - 1) % n] : kept.back();
      if (IsStraight(a, v[i], v[(i + 1) % n])) {
        changed = true;
        continue;
      }
      kept.push_back(v[i]);
    }
    v = std::move(kept);
  }
  if (v.size() < 3) return {};
  if (SignedArea2(v) < 0) std::reverse(v.begin(), v.end());
  return v;
}

std::vector<std::vector<Vec2>> SplitAtCrossings(const std::vector<Vec2>& outline) {
  std::vector<std::vector<Vec2>> out, todo{outline};
  while (!todo.empty()) {
    std::vector<Vec2> v = std::move(todo.back());
    todo.pop_back();
    auto crossing = FindCrossing(v);
    if (!crossing) {
      out.push_back(std::move(v));
      continue;
    }
    auto [i, j, x] = *crossing;
    // The crossing point closes two loops: i+1 .. j, and j+1 .. i round the end.
    std::vector<Vec2> a{x}, b{x};
    a.insert(a.end(), v.begin() + i + 1, v.begin() + j + 1);
    b.insert(b.end(), v.begin() + j + 1, v.end());
    b.insert(b.end(), v.begin(), v.begin() + i + 1);
    todo.push_back(std::move(a));
    todo.push_back(std::move(b));
  }
  return out;
}

std::vector<ConvexPiece> DecomposePolygon(const std::vector<Vec2>& outline) {
  std::vector<ConvexPiece> out;
  std::vector<Vec2> v = CleanOutline(outline);
  if (v.size() < 3) return out;
  auto keep = [&](const std::vector<Vec2>& pts) {
    ConvexPiece hull = Box2DHull(pts);
    if (!hull.empty()) out.push_back(std::move(hull));
  };
  std::function<void(const std::vector<Vec2>&, std::vector<std::vector<Vec2>>)> fill =
      [&](const std::vector<Vec2>& loop, std::vector<std::vector<Vec2>> holes) {
        if (holes.empty()) {
          if (loop.size() <= static_cast<size_t>(kMaxPolygonVertices) && IsConvexOutline(loop)) {
            keep(loop);
            return;
          }
          for (const auto& piece : MergeConvex(loop, Triangulate(loop))) {
            std::vector<Vec2> pts;
            pts.reserve(piece.size());
            for (int i : piece) pts.push_back(loop[static_cast<size_t>(i)]);
            keep(pts);
          }
          return;
        }
        std::vector<Vec2> hole = std::move(holes.back());
        holes.pop_back();
        auto parts = SplitAroundHole(loop, hole);
        if (parts.empty()) {
          fill(BridgeHole(loop, hole), std::move(holes));
          return;
        }
        for (auto& part : parts) {
          std::vector<Vec2> clean = CleanOutline(part);
          if (clean.size() < 3) continue;
          std::vector<std::vector<Vec2>> inside;
          for (const auto& h : holes)
            if (WindingNumber(clean, h.front()) != 0) inside.push_back(h);
          fill(clean, std::move(inside));
        }
      };
  std::vector<std::vector<Vec2>> raw = SplitAtCrossings(v);
  if (raw.size() == 1) {
    fill(v, {});
    return out;
  }
  // A crossing outline (a stroke that curls over itself) fills by the nonzero rule.
  // Each loop bounds a region of constant winding once the loops nested directly in
  // it are taken out. A solid loop is filled whole, its solid children overlapping
  // it; only the open regions (winding 0) met on the way down are cut out as holes,
  // so the hole of a closed loop stays open.
  struct Loop {
    std::vector<Vec2> points;  // counter-clockwise
    Vec2 probe;
    float area = 0;
    bool solid = false;
    std::vector<size_t> children;
  };
  std::vector<Loop> loops;
  for (const auto& r : raw) {
    std::vector<Vec2> pts = CleanOutline(r);
    if (pts.size() < 3) continue;
    Vec2 probe = InsidePoint(pts);
    float area = SignedArea2(pts);
    loops.push_back({std::move(pts), probe, area, WindingNumber(v, probe) != 0, {}});
  }
  for (size_t i = 0; i < loops.size(); ++i) {
    size_t parent = loops.size();
    for (size_t j = 0; j < loops.size(); ++j) {
      if (j == i || loops[j].area <= loops[i].area || WindingNumber(loops[j].points, loops[i].probe) == 0) continue;
      if (parent == loops.size() || loops[j].area < loops[parent].area) parent = j;
    }
    if (parent < loops.size()) loops[parent].children.push_back(i);
  }
  std::function<void(size_t, std::vector<std::vector<Vec2>>&)> collectHoles = [&](size_t i, auto& holes) {
    for (size_t c : loops[i].children) {
      if (loops[c].solid) collectHoles(c, holes);
      else holes.emplace_back(loops[c].points.rbegin(), loops[c].points.rend());
    }
  };
  for (size_t i = 0; i < loops.size(); ++i) {
    if (!loops[i].solid) continue;
    std::vector<std::vector<Vec2>> holes;
    collectHoles(i, holes);
    fill(loops[i].points, std::move(holes));
  }
  return out;
}

std::vector<Vec2> CleanPolyline(const std::vector<Vec2>& points) {
  std::vector<Vec2> v;
  v.reserve(points.size());
  for (Vec2 p : points) {
    if (!IsSane(p)) continue;
    if (!v.empty() && DistanceSquared(p, v.back()) < kLinearSlop * kLinearSlop) continue;
    v.push_back(p);
  }
  return v;
}

}  // namespace ink::physics
