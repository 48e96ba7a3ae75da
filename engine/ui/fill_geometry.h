// Cutting a mesh down to the part a filled image shows: a share of its rectangle
// from one edge (horizontal, vertical) or a sweep around its centre (radial).
#pragma once

#include "engine/core/component_type.h"
#include "engine/render/mesh.h"

namespace ink {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left (the sweep starts pointing there).
struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1;        // 0..1; clamped
  bool clockwise = true;   // radial sweeps only
};

// The triangles of `mesh` that lie in the filled part of `rect`, cut along the fill's
// edges (colours and texture coordinates interpolated). Amount 1 keeps the mesh whole,
// 0 (or not a number) keeps nothing.
Mesh FillMesh(const Mesh& mesh, const Bounds2& rect, const FillSpec& fill);

}  // namespace ink

INK_ENUM_NAMES(ink::FillMethod, "Horizontal", "Vertical", "Radial360")
