// A polyline: points joined by a band whose width and colour run from the start values
// to the end values along its length, with round caps and joins. Points are world
// positions, or local to the object's transform when useWorldSpace is false.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/renderer.h"

namespace ink {

class LineRenderer : public Renderer {
  INK_COMPONENT(LineRenderer)

 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;
  // Kept for data written for engines that let these vary; joins and caps are always round.
  int numCornerVertices = 0;
  int numCapVertices = 0;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops points from the end; negative counts as 0.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (one warning).
  void SetPosition(int index, Vec3 position);
  // The point at `index`; (0, 0, 0) out of range.
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions);
  const std::vector<Vec3>& positions() const { return positions_; }
  // The length in the xy plane from the first point to the last, summed segment by
  // segment from the start; kept as running sums, so a point added at the end costs one
  // segment.
  float Length2D() const;

  void Draw(RenderContext& context) override;
  Bounds2 WorldBounds() const override;
  // The band as triangles in world units (rebuilt only when points or looks change).
  const Mesh& WorldMesh();

 private:
  // What a band mesh is built from; the cache is rebuilt when this changes.
  struct BuildInputs {
    std::uint64_t positionsVersion = 0;
    std::uint64_t transformVersion = 0;
    float startWidth = 0, endWidth = 0;
    Color startColor{}, endColor{};
    bool useWorldSpace = true, loop = false;
    bool operator==(const BuildInputs&) const = default;
  };

  Affine2 PointsToWorld() const;
  BuildInputs CurrentInputs() const;

  // Points from `index` on changed: running sums from there on are stale.
  void Changed(size_t index) { lengthValid_ = std::min(lengthValid_, index); }

  std::vector<Vec3> positions_;
  mutable std::vector<float> lengthTo_;  // lengthTo_[j]: length from point 0 to point j
  mutable size_t lengthValid_ = 0;       // how many of lengthTo_ are current
  Mesh mesh_;
  BuildInputs built_;
  std::uint64_t positionsVersion_ = 1;
};

}  // namespace ink
