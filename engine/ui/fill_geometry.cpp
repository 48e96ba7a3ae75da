/*
 * Cuts a mesh down to the filled share of a rectangle by clipping its triangles against
 * half-planes. FillMesh turns the fill settings into one or two convex regions; AppendClipped then
 * runs each triangle through Clip once per half-plane and adds what is left to the output mesh.
 */
#include "engine/ui/fill_geometry.h"

#include <cmath>
#include <vector>

#include "engine/core/reflect.h"

namespace ink {
namespace {

// The side of a line that is kept: Dot(normal, p) >= offset.
struct HalfPlane {
  Vec2 normal{};
  float offset = 0;
  float Side(Vec2 p) const { return Dot(normal, p) - offset; }
};

Vertex LerpVertex(const Vertex& a, const Vertex& b, float t) {
  Vertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.color = math::Lerp(a.color, b.color, t);
  v.uv = a.uv + (b.uv - a.uv) * t;
  return v;
}

// One clipping pass over a convex polygon.
std::vector<Vertex> Clip(const std::vector<Vertex>& poly, const HalfPlane& h) {
  std::vector<Vertex> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex& a = poly[i];
    const Vertex& b = poly[(i + 1) % poly.size()];
    float sa = h.Side(a.position), sb = h.Side(b.position);
    if (sa >= 0) out.push_back(a);
    // The edge crosses the line, so the crossing point is added. One side value is negative and
    // the other is not, so the divisor cannot be zero. With sa = 3 and sb = -1, t is 3 / 4, three
    // quarters of the way from a to b.
    if ((sa >= 0) != (sb >= 0)) out.push_back(LerpVertex(a, b, sa / (sa - sb)));
  }
  return out;
}

// Appends the triangles of `mesh` cut to the convex region inside every half-plane.
void AppendClipped(const Mesh& mesh, const std::vector<HalfPlane>& region, Mesh& out) {
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::vector<Vertex> poly;
    for (size_t k = 0; k < 3; ++k) {
      std::uint32_t i = mesh.indices[t + k];
      // An index past the vertices ends the whole pass; triangles already appended stay in `out`.
      if (i >= mesh.vertices.size()) return;
      poly.push_back(mesh.vertices[i]);
    }
    for (const HalfPlane& h : region) {
      poly = Clip(poly, h);
      if (poly.size() < 3) break;
    }
    if (poly.size() < 3) continue;
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
    // A clipped triangle is still convex, so a fan from its first corner covers it: five corners
    // give (0,1,2), (0,2,3) and (0,3,4).
    for (std::uint32_t k = 1; k + 1 < poly.size(); ++k) {
      out.indices.push_back(base);
      out.indices.push_back(base + k);
      out.indices.push_back(base + k + 1);
    }
  }
}

Vec2 Direction(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }

// The wedge swept counter-clockwise from `from` through `sweep` degrees (at most 180)
// around `center`.
std::vector<HalfPlane> Wedge(Vec2 center, float from, float sweep) {
  Vec2 d0 = Direction(from), d1 = Direction(from + sweep);
  // n0 is d0 turned a quarter left and n1 is d1 turned a quarter right, so both point into the
  // wedge. From 0 through 90 degrees they are (0,1) and (1,0), which keeps what is above and to
  // the right of the centre. Past 180 degrees the two half-planes would no longer overlap in the
  // swept area.
  Vec2 n0{-d0.y, d0.x}, n1{d1.y, -d1.x};
  return {{n0, Dot(n0, center)}, {n1, Dot(n1, center)}};
}

}  // namespace

Mesh FillMesh(const Mesh& mesh, const Bounds2& rect, const FillSpec& fill) {
  float amount = std::isfinite(fill.amount) ? math::Clamp01(fill.amount) : 0.0f;
  if (amount >= 1) return mesh;
  Mesh out;
  if (amount <= 0 || rect.empty) return out;
  Vec2 size = rect.size();
  switch (fill.method) {
    case FillMethod::Horizontal:
      // For a rectangle from x = 0 to 10 and amount 0.3, origin 1 keeps x >= 7. Any other origin
      // keeps -x >= -3, that is x <= 3.
      if (fill.origin == 1)
        AppendClipped(mesh, {{{1, 0}, rect.max.x - amount * size.x}}, out);
      else
        AppendClipped(mesh, {{{-1, 0}, -(rect.min.x + amount * size.x)}}, out);
      break;
    case FillMethod::Vertical:
      if (fill.origin == 1)
        AppendClipped(mesh, {{{0, 1}, rect.max.y - amount * size.y}}, out);
      else
        AppendClipped(mesh, {{{0, -1}, -(rect.min.y + amount * size.y)}}, out);
      break;
    case FillMethod::Radial360: {
      static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
      float start = kStart[fill.origin >= 0 && fill.origin < 4 ? fill.origin : 0];
      float sweep = amount * 360;
      // Counter-clockwise from the lower edge of the swept range, in convex halves.
      float from = fill.clockwise ? start - sweep : start;
      // A clockwise sweep from the bottom with amount 0.75 covers -360 to -90 degrees: the first
      // wedge takes -360 to -180, the second the remaining 90.
      float first = std::min(sweep, 180.0f);
      AppendClipped(mesh, Wedge(rect.center(), from, first), out);
      if (sweep > 180) AppendClipped(mesh, Wedge(rect.center(), from + first, sweep - first), out);
      break;
    }
  }
  return out;
}

}  // namespace ink
