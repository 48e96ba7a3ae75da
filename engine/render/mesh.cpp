/*
 * Grows bounding boxes point by point, and joins, measures and tints meshes held as vertex and
 * index lists.
 */
#include "engine/render/mesh.h"

namespace ink {

void Bounds2::Encapsulate(Vec2 p) {
  // The first point sets both corners; otherwise the default (0, 0) corners would pull the origin
  // into the box.
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void Mesh::Append(const Mesh& other, const Affine2& m) {
  // Taken before the vertices are added: with 4 already present, the other mesh's indices 0, 1, 2
  // become 4, 5, 6.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const Vertex& v : other.vertices) vertices.push_back({m.Apply(v.position), v.color, v.uv});
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

Bounds2 Mesh::bounds() const {
  Bounds2 b;
  for (const Vertex& v : vertices) b.Encapsulate(v.position);
  return b;
}

void Mesh::Tint(Color tint) {
  for (Vertex& v : vertices) {
    v.color.r *= tint.r;
    v.color.g *= tint.g;
    v.color.b *= tint.b;
    v.color.a *= tint.a;
  }
}

}  // namespace ink
