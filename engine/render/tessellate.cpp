/*
 * Turns outlines, ellipses, rectangles and lines into coloured triangles appended to a caller's
 * mesh. Filled shapes are brought to counter-clockwise order, triangulated, and then given a rim
 * whose colour fades to zero alpha, which smooths the edge. Lines are built as strips of
 * four-vertex cross-sections, with round caps at open ends and round wedges at sharp turns. The
 * helpers rely on cleaned points, since coinciding neighbours give no direction to offset along.
 * Input that is degenerate after these checks adds nothing to the mesh.
 */
#include <cmath>

#include "engine/render/mesh.h"

namespace ink::Tessellate {
namespace {

constexpr float kMinStep = 1e-5f;  // closer points count as one

// Keeps red, green and blue, so a rim fades in opacity without drifting towards another colour.
Color Transparent(Color c) {
  c.a = 0;
  return c;
}

// The returned index counts from the start of the whole mesh, which lets shapes be appended to one
// that already holds vertices.
std::uint32_t AddVertex(Mesh& m, Vec2 p, Color c) {
  m.vertices.push_back({p, c, {}});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must follow one another round the outline; the quad is split along a to c.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(m, a, b, c);
  AddTriangle(m, a, c, d);
}

Vec2 LeftNormal(Vec2 dir) { return {-dir.y, dir.x}; }

// Drops non-finite points and points that repeat their predecessor; a closed ring also
// loses a last point equal to its first.
std::vector<Vec2> Clean(const std::vector<Vec2>& points, bool closed) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) {
    if (!math::IsFinite(p)) continue;
    // The comparison is with the last point kept, not the last one read, so a slow run of tiny
    // steps still yields a point once it has moved far enough.
    if (!out.empty() && Distance(out.back(), p) < kMinStep) continue;
    out.push_back(p);
  }
  if (closed && out.size() > 1 && Distance(out.front(), out.back()) < kMinStep) out.pop_back();
  return out;
}

// Positive for counter-clockwise rings, negative for clockwise ones: (0,0), (1,0), (1,1), (0,1)
// sums to 2 and returns 1. The modulo closes the ring.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// A transparent band just outside a counter-clockwise ring whose vertices are `ring`.
void AddRim(Mesh& m, const std::vector<Vec2>& pts, const std::vector<std::uint32_t>& ring, Color c,
            float feather) {
  if (feather <= 0) return;
  size_t n = pts.size();
  std::vector<std::uint32_t> outer(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};  // outward for a counter-clockwise ring
    Vec2 miter = (n0 + n1).Normalized();
    // The two normals cancel where the outline doubles back on itself; one edge's normal then
    // stands in.
    if (miter == Vec2{}) miter = n0;
    float cosHalf = Dot(miter, n0);
    // Dividing by the cosine keeps the rim `feather` away from both edges. At a right angle
    // cosHalf is about 0.707, so the corner moves out by 1.41 times the feather; the factor is
    // capped at 4.
    float scale = cosHalf > 0.25f ? 1.0f / cosHalf : 4.0f;  // long spikes are clipped
    outer[i] = AddVertex(m, cur + miter * (feather * scale), Transparent(c));
  }
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    AddQuad(m, ring[i], ring[j], outer[j], outer[i]);
  }
}

// A convex counter-clockwise ring as a fan from its first point.
void ConvexFan(Mesh& m, const std::vector<Vec2>& pts, Color c, float feather) {
  if (pts.size() < 3) return;
  std::vector<std::uint32_t> ring;
  ring.reserve(pts.size());
  for (Vec2 p : pts) ring.push_back(AddVertex(m, p, c));
  for (size_t i = 1; i + 1 < ring.size(); ++i) AddTriangle(m, ring[0], ring[i], ring[i + 1]);
  AddRim(m, pts, ring, c, feather);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex that
  // merely touches a candidate ear blocks it.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; indices into `pts`.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<std::uint32_t> tris;
  std::vector<std::uint32_t> v(pts.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint32_t>(i);
  // Each pass cuts off one corner b whose triangle with its neighbours turns left and holds no
  // other remaining vertex, then starts again from the front. The work can grow with the cube of
  // the point count.
  while (v.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < v.size() && !clipped; ++i) {
      std::uint32_t a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
      if (Cross(pts[b] - pts[a], pts[c] - pts[b]) <= 0) continue;  // reflex or flat
      bool empty = true;
      for (std::uint32_t k : v) {
        if (k == a || k == b || k == c) continue;
        if (InTriangle(pts[k], pts[a], pts[b], pts[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      tris.insert(tris.end(), {a, b, c});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // self-intersecting outline: fan the rest rather than loop forever
  }
  // Normally three vertices are left here and this adds the last triangle; fewer than three add
  // none.
  for (size_t i = 1; i + 1 < v.size(); ++i) tris.insert(tris.end(), {v[0], v[i], v[i + 1]});
  return tris;
}

// A circular fan (a sector of `sweepRadians`, either sign) with a transparent rim.
void Arc(Mesh& m, Vec2 center, float radius, float startRadians, float sweepRadians, int segments,
         Color c, float feather) {
  if (radius <= 0 || segments < 1) return;
  std::uint32_t mid = AddVertex(m, center, c);
  std::uint32_t prevIn = 0, prevOut = 0;
  // Runs to `segments` inclusive, because a sector needs one more edge point than it has slices: 4
  // segments make 5 points and 4 triangles.
  for (int i = 0; i <= segments; ++i) {
    float a = startRadians + sweepRadians * static_cast<float>(i) / static_cast<float>(segments);
    Vec2 dir{std::cos(a), std::sin(a)};
    std::uint32_t in = AddVertex(m, center + dir * radius, c);
    std::uint32_t out = feather > 0 ? AddVertex(m, center + dir * (radius + feather), Transparent(c)) : 0;
    if (i > 0) {
      AddTriangle(m, mid, prevIn, in);
      if (feather > 0) AddQuad(m, prevIn, prevOut, out, in);
    }
    prevIn = in;
    prevOut = out;
  }
}

float Angle(Vec2 d) { return std::atan2(d.y, d.x); }

}  // namespace

// Gives between 8 and 96 segments. A radius of 0.5 at 100 pixels per unit has an edge of about 314
// pixels, and 314 / 4 rounds up to 79. A zero, negative or non-finite size gets 8.
int CircleSegments(float radius, float pixelsPerUnit) {
  float circumference = 2 * kPi * radius * pixelsPerUnit;
  if (!std::isfinite(circumference) || circumference <= 0) return 8;
  // About one segment per four pixels of edge.
  return std::clamp(static_cast<int>(std::ceil(circumference / 4)), 8, 96);
}

// Sets texture coordinates, with v = 0 along the larger y, and adds no rim.
void Rect(Mesh& out, Vec2 center, Vec2 size, Color color) {
  if (!math::IsFinite(center) || !math::IsFinite(size) || size.x <= 0 || size.y <= 0) return;
  Vec2 h = size * 0.5f;
  auto base = static_cast<std::uint32_t>(out.vertices.size());
  out.vertices.push_back({{center.x - h.x, center.y - h.y}, color, {0, 1}});
  out.vertices.push_back({{center.x + h.x, center.y - h.y}, color, {1, 1}});
  out.vertices.push_back({{center.x + h.x, center.y + h.y}, color, {1, 0}});
  out.vertices.push_back({{center.x - h.x, center.y + h.y}, color, {0, 0}});
  AddQuad(out, base, base + 1, base + 2, base + 3);
}

std::vector<Vec2> EllipsePoints(Vec2 center, Vec2 radii, int segments) {
  std::vector<Vec2> pts;
  segments = std::max(segments, 3);
  pts.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> RoundedRectPoints(Vec2 center, Vec2 size, float radius, int cornerSegments) {
  Vec2 h = size * 0.5f;
  // The radius can't exceed half the shorter side: size (4, 2) with radius 3 uses 1. A non-finite
  // radius counts as 0 and gives plain corners.
  float r = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(h.x, h.y));
  if (r <= 0) return {{center.x - h.x, center.y - h.y}, {center.x + h.x, center.y - h.y},
                      {center.x + h.x, center.y + h.y}, {center.x - h.x, center.y + h.y}};
  cornerSegments = std::max(cornerSegments, 1);
  // Arc centres, counter-clockwise from the corner at larger x and smaller y, matching start
  // angles of -90, 0, 90 and 180 degrees.
  const Vec2 corners[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
  std::vector<Vec2> pts;
  pts.reserve(static_cast<size_t>(4 * (cornerSegments + 1)));
  for (int c = 0; c < 4; ++c) {
    float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
    for (int i = 0; i <= cornerSegments; ++i) {
      float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(cornerSegments);
      pts.push_back(center + corners[c] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  }
  return pts;
}

void RoundedRect(Mesh& out, Vec2 center, Vec2 size, float radius, Color color, float feather) {
  if (!math::IsFinite(center) || !math::IsFinite(size) || size.x <= 0 || size.y <= 0) return;
  // A quarter of a full circle's segments goes to each corner.
  int corner = std::max(2, CircleSegments(std::max(radius, 0.0f)) / 4);
  // Clean is needed here: when the radius reaches half a side, neighbouring arcs meet in the same
  // point, which would otherwise appear twice.
  ConvexFan(out, Clean(RoundedRectPoints(center, size, radius, corner), true), color, feather);
}

void Ellipse(Mesh& out, Vec2 center, Vec2 radii, Color color, float feather) {
  if (!math::IsFinite(center) || !math::IsFinite(radii) || radii.x <= 0 || radii.y <= 0) return;
  // The larger radius sets the segment count, so the longer axis doesn't look coarse.
  ConvexFan(out, EllipsePoints(center, radii, CircleSegments(std::max(radii.x, radii.y))), color, feather);
}

void Polygon(Mesh& out, const std::vector<Vec2>& points, Color color, float feather) {
  std::vector<Vec2> pts = Clean(points, true);
  if (pts.size() < 3) return;
  float area = SignedArea(pts);
  if (!std::isfinite(area) || std::fabs(area) < 1e-9f) return;
  // Both the ear test and the rim's outward normals assume counter-clockwise order.
  if (area < 0) std::reverse(pts.begin(), pts.end());
  std::vector<std::uint32_t> ring;
  ring.reserve(pts.size());
  for (Vec2 p : pts) ring.push_back(AddVertex(out, p, color));
  // Triangulate numbers the points from 0; `ring` maps those numbers to vertices in the mesh.
  for (std::uint32_t i : Triangulate(pts)) out.indices.push_back(ring[i]);
  AddRim(out, pts, ring, color, feather);
}

void Stroke(Mesh& out, const std::vector<Vec2>& points, float width, Color color, bool closed,
            float feather) {
  std::vector<StrokePoint> sp;
  sp.reserve(points.size());
  for (Vec2 p : points) sp.push_back({p, width, color});
  Stroke(out, sp, closed, feather);
}

void Stroke(Mesh& out, const std::vector<StrokePoint>& input, bool closed, float feather) {
  std::vector<StrokePoint> pts;
  pts.reserve(input.size());
  float maxWidth = 0;
  for (StrokePoint p : input) {
    if (!math::IsFinite(p.position)) continue;
    // A bad width becomes 0 instead of dropping the point, so the line keeps its path and tapers
    // to nothing there.
    if (!std::isfinite(p.width) || p.width < 0) p.width = 0;
    if (!pts.empty() && Distance(pts.back().position, p.position) < kMinStep) continue;
    maxWidth = std::max(maxWidth, p.width);
    pts.push_back(p);
  }
  if (closed && pts.size() > 1 && Distance(pts.front().position, pts.back().position) < kMinStep)
    pts.pop_back();
  // Two points can't enclose anything, so such a loop is drawn as an open line with caps.
  if (closed && pts.size() < 3) closed = false;
  const size_t n = pts.size();
  if (n < 2 || maxWidth <= 0) return;

  auto dir = [&](size_t from) {  // direction of the segment leaving point `from`
    return (pts[(from + 1) % n].position - pts[from].position).Normalized();
  };
  // Four vertices across the line at one point: rim, edge, edge, rim.
  struct Section {
    std::uint32_t v[4];
  };
  auto section = [&](const StrokePoint& p, Vec2 offset) {
    // The fade is never wider than half the line. Width 2 with feather 0.5 puts the vertices at
    // 1.5, 1, -1 and -1.5 along the offset.
    float hw = p.width * 0.5f, f = std::min(feather, hw);
    Section s{};
    s.v[0] = AddVertex(out, p.position + offset * (hw + f), Transparent(p.color));
    s.v[1] = AddVertex(out, p.position + offset * hw, p.color);
    s.v[2] = AddVertex(out, p.position - offset * hw, p.color);
    s.v[3] = AddVertex(out, p.position - offset * (hw + f), Transparent(p.color));
    return s;
  };
  auto join = [&](const Section& a, const Section& b) {
    for (int k = 0; k < 3; ++k) AddQuad(out, a.v[k], b.v[k], b.v[k + 1], a.v[k + 1]);
  };
  // Sweeps half a turn counter-clockwise from the given normal. The start passes its left normal
  // and so bulges backwards; the end passes the right normal and bulges forwards.
  auto cap = [&](const StrokePoint& p, Vec2 fromNormal) {
    float hw = p.width * 0.5f;
    Arc(out, p.position, hw, Angle(fromNormal), kPi, std::max(4, CircleSegments(hw) / 2), p.color,
        std::min(feather, hw));
  };

  Section prev{};
  bool open = false;  // a strip is under way
  const size_t last = closed ? n : n - 1;  // a closed loop revisits point 0 at the end
  for (size_t k = 0; k <= last; ++k) {
    size_t i = k % n;
    const StrokePoint& p = pts[i];
    bool hasIn = k > 0 || closed, hasOut = k < last || closed;
    Vec2 nIn = hasIn ? LeftNormal(dir((i + n - 1) % n)) : Vec2{};
    Vec2 nOut = hasOut ? LeftNormal(dir(i)) : Vec2{};
    if (!hasIn) {
      prev = section(p, nOut);
      open = true;
      cap(p, nOut);
      continue;
    }
    if (!hasOut) {
      join(prev, section(p, nIn));
      cap(p, -nIn);
      continue;
    }
    Vec2 miter = (nIn + nOut).Normalized();
    float cosHalf = Dot(miter, nOut);
    // cosHalf is the cosine of half the turn, so turns beyond roughly 74 degrees are rounded, as
    // is a full reversal, where the normals cancel and there is no miter.
    if (miter == Vec2{} || cosHalf < 0.8f) {
      // Sharp turn: end this strip, round the corner with a disc, start afresh.
      if (open) join(prev, section(p, nIn));
      // The wedge at point 0 was already added when k was 0; carrying on would draw it twice.
      if (k == last && closed) break;  // the loop is back where it began
      // Fill the wedge on the outer side of the turn: the normals turn as the line does.
      float hw = p.width * 0.5f;
      Vec2 dIn = dir((i + n - 1) % n), dOut = dir(i);
      float turn = std::atan2(Cross(dIn, dOut), Dot(dIn, dOut));
      Vec2 from = turn > 0 ? -nIn : nIn;
      // The wedge takes its share of a full circle's segments: with 18 for the circle, a 90 degree
      // turn needs 4.5, rounded up to 5.
      int segments = std::max(
          2, static_cast<int>(std::ceil(static_cast<float>(CircleSegments(hw)) * std::fabs(turn) / (2 * kPi))));
      Arc(out, p.position, hw, Angle(from), turn, segments, p.color, std::min(feather, hw));
      prev = section(p, nOut);
    } else {
      // Lengthening the offset keeps the line's width constant through the bend. A 60 degree turn
      // has cosHalf 0.866 and a factor of 1.15; the 0.8 limit above keeps it to 1.25 at most.
      Section s = section(p, miter * (1.0f / cosHalf));
      if (open) join(prev, s);
      prev = s;
    }
    open = true;
  }
}

}  // namespace ink::Tessellate
