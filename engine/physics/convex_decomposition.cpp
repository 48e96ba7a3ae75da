#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <utility>

#include "engine/physics/physics_settings.h"

namespace ink::physics {

namespace {

bool SanePoint(Vec2 p) { return IsSane(p.x) && IsSane(p.y); }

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

// Ear clipping over a cleaned counter-clockwise outline. When no ear is left (the
// outline crosses itself) the first convex corner is clipped anyway, or a reflex one
// dropped, so the loop always ends.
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
  auto isEar = [&](int i) {
    if (!convex(i)) return false;
    int a = P(i), c = N(i);
    Vec2 pa = at(a), pb = at(i), pc = at(c);
    for (int j = N(c); j != a; j = N(j)) {
      Vec2 p = at(j);
      if (p == pa || p == pb || p == pc) continue;
      if (InTriangle(p, pa, pb, pc)) return false;
    }
    return true;
  };
  auto unlink = [&](int i) {
    next[static_cast<size_t>(P(i))] = N(i);
    prev[static_cast<size_t>(N(i))] = P(i);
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
    // Stuck: no proper ear anywhere.
    int pick = -1;
    for (int k = 0, j = i; k < remaining; ++k, j = N(j))
      if (convex(j)) {
        pick = j;
        break;
      }
    if (pick >= 0) {
      out.push_back({P(pick), pick, N(pick)});
      i = N(pick);
      unlink(pick);
    } else {
      int drop = i;
      i = N(i);
      unlink(drop);
    }
    --remaining;
    misses = 0;
  }
  out.push_back({P(i), i, N(i)});
  return out;
}

// Greedy Hertel-Mehlhorn: removes a diagonal whenever the two pieces beside it form a
// convex piece of at most kMaxPolygonVertices vertices.
std::vector<std::vector<int>> MergeConvex(const std::vector<Vec2>& v, const std::vector<Triangle>& tris) {
  std::vector<std::vector<int>> polys;
  std::vector<bool> alive;
  std::map<std::pair<int, int>, int> edgeOwner;  // directed edge -> piece
  for (const Triangle& t : tris) {
    Vec2 a = v[static_cast<size_t>(t[0])], b = v[static_cast<size_t>(t[1])], c = v[static_cast<size_t>(t[2])];
    bool ccw = Cross(b - a, c - b) > 0;
    int id = static_cast<int>(polys.size());
    polys.push_back({t[0], t[1], t[2]});
    alive.push_back(true);
    // Clockwise leftovers of a crossing outline are kept but never merged.
    if (!ccw) continue;
    for (int k = 0; k < 3; ++k) edgeOwner[{t[static_cast<size_t>(k)], t[static_cast<size_t>((k + 1) % 3)]}] = id;
  }
  auto pt = [&](int i) { return v[static_cast<size_t>(i)]; };
  auto rotateTo = [](const std::vector<int>& poly, int first) {
    auto it = std::find(poly.begin(), poly.end(), first);
    std::vector<int> r(it, poly.end());
    r.insert(r.end(), poly.begin(), it);
    return r;
  };
  auto convexAt = [&](int a, int b, int c) { return Cross(pt(b) - pt(a), pt(c) - pt(b)) > 0; };

  std::vector<std::pair<int, int>> diagonals;
  for (auto& [edge, owner] : edgeOwner)
    if (edge.first < edge.second && edgeOwner.count({edge.second, edge.first})) diagonals.push_back(edge);

  for (auto [u, w] : diagonals) {
    auto fp = edgeOwner.find({u, w}), fq = edgeOwner.find({w, u});
    if (fp == edgeOwner.end() || fq == edgeOwner.end()) continue;
    int p = fp->second, q = fq->second;
    if (p == q || !alive[static_cast<size_t>(p)] || !alive[static_cast<size_t>(q)]) continue;
    const auto& P = polys[static_cast<size_t>(p)];
    const auto& Q = polys[static_cast<size_t>(q)];
    if (P.size() + Q.size() - 2 > static_cast<size_t>(kMaxPolygonVertices)) continue;
    // P holds u->w, Q holds w->u. Merged: P from w round to u, then Q's inner vertices.
    std::vector<int> pr = rotateTo(P, w);  // w ... u
    std::vector<int> qr = rotateTo(Q, u);  // u ... w
    std::vector<int> merged = pr;
    merged.insert(merged.end(), qr.begin() + 1, qr.end() - 1);
    int m = static_cast<int>(merged.size());
    int iu = static_cast<int>(pr.size()) - 1;  // position of u
    auto idx = [&](int k) { return merged[static_cast<size_t>((k + m) % m)]; };
    if (!convexAt(idx(iu - 1), idx(iu), idx(iu + 1)) || !convexAt(idx(-1), idx(0), idx(1))) continue;
    edgeOwner.erase({u, w});
    edgeOwner.erase({w, u});
    for (size_t k = 0; k < Q.size(); ++k) {
      auto e = edgeOwner.find({Q[k], Q[(k + 1) % Q.size()]});
      if (e != edgeOwner.end()) e->second = p;
    }
    alive[static_cast<size_t>(q)] = false;
    polys[static_cast<size_t>(p)] = std::move(merged);
  }
  std::vector<std::vector<int>> out;
  for (size_t k = 0; k < polys.size(); ++k)
    if (alive[k]) out.push_back(std::move(polys[k]));
  return out;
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
    if (!SanePoint(p)) return {};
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
    if (!SanePoint(p)) continue;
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

std::vector<ConvexPiece> DecomposePolygon(const std::vector<Vec2>& outline) {
  std::vector<Vec2> v = CleanOutline(outline);
  std::vector<ConvexPiece> out;
  if (v.size() < 3) return out;
  auto keep = [&](const std::vector<Vec2>& pts) {
    ConvexPiece hull = Box2DHull(pts);
    if (!hull.empty()) out.push_back(std::move(hull));
  };
  if (v.size() <= static_cast<size_t>(kMaxPolygonVertices) && IsConvexOutline(v)) {
    keep(v);
    return out;
  }
  for (const auto& poly : MergeConvex(v, Triangulate(v))) {
    std::vector<Vec2> pts;
    pts.reserve(poly.size());
    for (int i : poly) pts.push_back(v[static_cast<size_t>(i)]);
    keep(pts);
  }
  return out;
}

std::vector<Vec2> CleanPolyline(const std::vector<Vec2>& points) {
  std::vector<Vec2> v;
  v.reserve(points.size());
  for (Vec2 p : points) {
    if (!SanePoint(p)) continue;
    if (!v.empty() && DistanceSquared(p, v.back()) < kLinearSlop * kLinearSlop) continue;
    v.push_back(p);
  }
  return v;
}

}  // namespace ink::physics
