// Triangle meshes with per-vertex colour and texture coordinates, and the builders that
// tessellate shapes into them. All sizes in world units.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine.h"

namespace ink {

struct Vertex {
  Vec2 position{};
  Color color{};
  Vec2 uv{};  // 0..1 over a texture, (0,0) at its top left; unused without one
};

struct Bounds2 {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  bool empty = true;
  Vec2 size() const { return empty ? Vec2{} : max - min; }
  Vec2 center() const { return empty ? Vec2{} : (min + max) * 0.5f; }
  void Encapsulate(Vec2 p);
  bool Contains(Vec2 p) const {
    return !empty && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  bool empty() const { return indices.empty(); }
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Appends another mesh, its points mapped through `m`.
  void Append(const Mesh& other, const Affine2& m = {});
  Bounds2 bounds() const;
  // Multiplies every vertex colour by `tint`.
  void Tint(Color tint);
};

// Shape builders. Each appends to `out`; `feather` is the width of the transparent rim
// that smooths edges (0 for hard edges). Degenerate input (zero size, NaN, fewer than 3
// points) appends nothing.
namespace Tessellate {
// Segments of a full circle of `radius` at the given pixel density: smooth yet cheap.
int CircleSegments(float radius, float pixelsPerUnit = 100.0f);
// The default edge feather: one reference pixel.
constexpr float kFeather = 0.01f;
void Rect(Mesh& out, Vec2 center, Vec2 size, Color color);
void RoundedRect(Mesh& out, Vec2 center, Vec2 size, float radius, Color color, float feather = 0);
void Ellipse(Mesh& out, Vec2 center, Vec2 radii, Color color, float feather = 0);
// A simple polygon (convex or not, either winding).
void Polygon(Mesh& out, const std::vector<Vec2>& points, Color color, float feather = 0);
// One point of a stroke: where, how wide (full width) and in which colour.
struct StrokePoint {
  Vec2 position{};
  float width = 0;
  Color color{};
};
// A stroke through `points` with round caps and round joins at sharp turns; `closed`
// joins the last point to the first. Repeated and non-finite points are skipped; cost is
// linear in the number of points.
void Stroke(Mesh& out, const std::vector<StrokePoint>& points, bool closed, float feather = 0);
void Stroke(Mesh& out, const std::vector<Vec2>& points, float width, Color color, bool closed,
            float feather = 0);
// Points of an ellipse / rounded rectangle outline, counter-clockwise.
std::vector<Vec2> EllipsePoints(Vec2 center, Vec2 radii, int segments);
std::vector<Vec2> RoundedRectPoints(Vec2 center, Vec2 size, float radius, int cornerSegments);
}  // namespace Tessellate

}  // namespace ink
