#include "app/sandbox/sandbox_stroke_outline.h"

#include <cmath>

namespace app {
namespace {

using ink::Vec2;

constexpr int kCapSegments = 6;

Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

// Half a circle around `center` from `from` (a unit vector) turning counter-clockwise.
void AddCap(std::vector<Vec2>& out, Vec2 center, Vec2 from, float radius) {
  for (int i = 1; i < kCapSegments; ++i) {
    float angle = ink::kPi * static_cast<float>(i) / kCapSegments;
    float c = std::cos(angle), s = std::sin(angle);
    Vec2 d{from.x * c - from.y * s, from.x * s + from.y * c};
    out.push_back(center + d * radius);
  }
}

}  // namespace

float StrokeLength(const std::vector<Vec2>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += ink::Distance(points[i - 1], points[i]);
  return length;
}

std::vector<Vec2> StrokeOutline(const std::vector<Vec2>& points, float halfWidth) {
  std::vector<Vec2> path;
  const float minStep = halfWidth * 0.02f;
  for (Vec2 p : points)
    if (ink::math::IsFinite(p) && (path.empty() || ink::Distance(path.back(), p) > minStep)) path.push_back(p);
  if (path.size() < 2 || !(halfWidth > 0)) return {};

  const size_t n = path.size();
  // Each point's side offset follows the mean of its two segments' directions, so the
  // band keeps its width round gentle bends.
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 in = i > 0 ? (path[i] - path[i - 1]).Normalized() : Vec2{};
    Vec2 out = i + 1 < n ? (path[i + 1] - path[i]).Normalized() : Vec2{};
    Vec2 dir = (in + out).Normalized();
    if (dir.LengthSquared() == 0) dir = out.LengthSquared() > 0 ? out : in;  // a full turn back
    normals[i] = Perpendicular(dir);
  }

  std::vector<Vec2> outline;
  outline.reserve(2 * n + 2 * kCapSegments);
  for (size_t i = 0; i < n; ++i) outline.push_back(path[i] - normals[i] * halfWidth);
  AddCap(outline, path[n - 1], -normals[n - 1], halfWidth);
  for (size_t i = n; i-- > 0;) outline.push_back(path[i] + normals[i] * halfWidth);
  AddCap(outline, path[0], normals[0], halfWidth);
  return outline;
}

}  // namespace app
