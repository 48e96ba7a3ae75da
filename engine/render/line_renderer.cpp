/*
 * Keeps a list of points and turns it into a coloured band mesh, with two caches. Each setter
 * bumps positionsVersion_, which makes WorldMesh rebuild, and calls Changed, which cuts back the
 * running sums that Length2D extends on demand. Code that alters positions_ must do both.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(LineRenderer)

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  ReflectRenderer(t);
  t.Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("numCornerVertices", &LineRenderer::numCornerVertices)
      .Field("numCapVertices", &LineRenderer::numCapVertices)
      .Field("positions", &LineRenderer::positions_);
}

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<size_t>(std::max(count, 0)));
  // Passes the new size, so only sums of dropped points are lost: with 5 valid, shrinking to 3
  // keeps 3, and growing to 8 keeps all 5.
  Changed(positions_.size());
  ++positionsVersion_;
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
                 std::to_string(positionCount()) + " points)");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
  Changed(static_cast<size_t>(index));
  ++positionsVersion_;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) {
  positions_ = positions;
  Changed(0);
  ++positionsVersion_;
}

float LineRenderer::Length2D() const {
  const size_t n = positions_.size();
  if (n < 2) return 0;
  lengthTo_.resize(n);
  lengthTo_[0] = 0;
  // Entry 0 is fixed at 0, so work starts at 1 or at the first stale sum: with 4 valid sums and 5
  // points only j = 4 is computed. The points are measured as stored, without the transform.
  for (size_t j = std::max<size_t>(lengthValid_, 1); j < n; ++j)
    lengthTo_[j] = lengthTo_[j - 1] + Distance(positions_[j - 1].xy(), positions_[j].xy());
  lengthValid_ = n;
  return lengthTo_[n - 1];
}

Affine2 LineRenderer::PointsToWorld() const {
  return useWorldSpace || !gameObject() ? Affine2{} : Affine2::LocalToWorld(transform());
}

LineRenderer::BuildInputs LineRenderer::CurrentInputs() const {
  // Stays 0 when the transform has no effect on the points, so moving the object does not rebuild
  // a world-space line.
  std::uint64_t transformVersion = useWorldSpace || !gameObject() ? 0 : transform().version();
  return {positionsVersion_, transformVersion, startWidth, endWidth, startColor, endColor, useWorldSpace, loop};
}

const Mesh& LineRenderer::WorldMesh() {
  BuildInputs inputs = CurrentInputs();
  // built_ starts with positionsVersion 0 and the live counter with 1, so the first call always
  // builds. Widths and colours are public fields without a version, hence compared by value.
  if (inputs == built_) return mesh_;
  mesh_.Clear();
  Affine2 m = PointsToWorld();
  // Width and colour follow the distance along the line, as a fraction of its length.
  std::vector<Tessellate::StrokePoint> pts(positions_.size());
  float total = 0;
  for (size_t i = 0; i < positions_.size(); ++i) {
    pts[i].position = m.Apply(positions_[i].xy());
    if (i > 0) total += Distance(pts[i - 1].position, pts[i].position);
    pts[i].width = total;  // running length for now
  }
  // Widths are in world units; a scaled object scales local points, not the band.
  for (auto& p : pts) {
    // Points at 0, 3 and 10 along the line get t = 0, 0.3 and 1; widths from 0.1 to 0.5 then give
    // 0.22 at the middle one. A zero or non-finite total gives every point the start values. The
    // closing segment of a loop is not part of the total.
    float t = total > 0 && std::isfinite(total) ? p.width / total : 0;
    p.width = math::Lerp(startWidth, endWidth, t);
    p.color = math::Lerp(startColor, endColor, t);
  }
  Tessellate::Stroke(mesh_, pts, loop, Tessellate::kFeather);
  built_ = inputs;
  return mesh_;
}

// The mesh is already in world units, so it is drawn with the identity; the object's transform
// would apply twice.
void LineRenderer::Draw(RenderContext& context) { context.DrawMesh(WorldMesh(), Affine2{}); }

Bounds2 LineRenderer::WorldBounds() const {
  Bounds2 b;
  Affine2 m = PointsToWorld();
  for (const Vec3& p : positions_) b.Encapsulate(m.Apply(p.xy()));
  // Without points there is no box to give, so the base class answers.
  return b.empty ? Renderer::WorldBounds() : b;
}

}  // namespace ink
