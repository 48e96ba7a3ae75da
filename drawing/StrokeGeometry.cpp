#include "drawing/StrokeGeometry.h"

#include <cmath>

namespace stroke {
namespace {

// Width factor i / (n - 1); a single point takes the start width.
float WidthAt(int i, int n, float widthStart, float widthEnd) {
  float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
  return ink::math::Lerp(widthStart, widthEnd, t);
}

// The unit direction of atan2(p - next) + a quarter turn, without the trigonometry: the
// vector from next back to p, turned left. Coincident points give atan2(0, 0) = 0, so
// the quarter turn itself: straight up.
ink::Vec2 SideOf(ink::Vec2 p, ink::Vec2 next) {
  const ink::Vec2 d = p - next;
  const float len = d.Length();
  if (len == 0) return {0, 1};
  return {-d.y / len, d.x / len};
}

float AngleFrom(ink::Vec2 p, ink::Vec2 next) { return std::atan2(p.y - next.y, p.x - next.x) + kQuarterTurn; }

// Places the pair of point i: p - o at the front half (mirrored), p + o at the back.
void PlacePair(std::vector<ink::Vec2>& outline, int n, int i, ink::Vec2 p, ink::Vec2 side, float width) {
  const ink::Vec2 o = side * (width * 0.5f);
  outline[static_cast<size_t>(n - 1 - i)] = p - o;
  outline[static_cast<size_t>(n + i)] = p + o;
}

}  // namespace

void BuildOutlineSampling(const std::vector<ink::Vec2>& spine, float widthStart, float widthEnd,
                          float& colliderAngle, std::vector<ink::Vec2>& outline) {
  const int n = static_cast<int>(spine.size());
  outline.resize(static_cast<size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    const ink::Vec2 p = spine[static_cast<size_t>(i)];
    const ink::Vec2 next = i + 1 < n ? spine[static_cast<size_t>(i + 1)] : p;
    PlacePair(outline, n, i, p, SideOf(p, next), WidthAt(i, n, widthStart, widthEnd));
  }
  // The last point is its own successor: its angle is the quarter turn.
  if (n > 0) colliderAngle = kQuarterTurn;
}

int ExtendOutlineSampling(const std::vector<ink::Vec2>& spine, float widthStart, float widthEnd,
                          float& colliderAngle, std::vector<ink::Vec2>& outline) {
  const int n = static_cast<int>(spine.size());
  if (n < 2 || widthStart != widthEnd || outline.size() != static_cast<size_t>(2 * (n - 1))) {
    BuildOutlineSampling(spine, widthStart, widthEnd, colliderAngle, outline);
    return 0;
  }
  // Pair i sits at n - 1 - i and n + i: one more point moves every old vertex up by one.
  outline.insert(outline.begin(), outline.front());
  outline.push_back(outline.back());
  for (int i = n - 2; i < n; ++i) {
    const ink::Vec2 p = spine[static_cast<size_t>(i)];
    const ink::Vec2 next = i + 1 < n ? spine[static_cast<size_t>(i + 1)] : p;
    PlacePair(outline, n, i, p, SideOf(p, next), WidthAt(i, n, widthStart, widthEnd));
  }
  colliderAngle = kQuarterTurn;
  return n - 2;
}

void BuildOutlineRelease(const std::vector<ink::Vec2>& spine, float widthStart, float widthEnd,
                         float& colliderAngle, std::vector<ink::Vec2>& outline) {
  const int n = static_cast<int>(spine.size()) - 1;  // sampled points before the release point
  if (n <= 0) {
    outline.clear();
    return;
  }
  outline.resize(static_cast<size_t>(2 * n));
  ink::Vec2 side{std::cos(colliderAngle), std::sin(colliderAngle)};  // carried in for a lone point
  for (int i = 0; i < n; ++i) {
    const ink::Vec2 p = spine[static_cast<size_t>(i)];
    if (i < n - 1) side = SideOf(p, spine[static_cast<size_t>(i + 1)]);
    PlacePair(outline, n, i, p, side, WidthAt(i, n, widthStart, widthEnd));
  }
  // The last sampled point kept the angle of the one before it.
  if (n >= 2) colliderAngle = AngleFrom(spine[static_cast<size_t>(n - 2)], spine[static_cast<size_t>(n - 1)]);
}

void AddSegmentMidpoints(const std::vector<ink::Vec2>& spine, int pointCount, int precision,
                         ink::Vec2& sum, std::int32_t& count) {
  // Caps one segment's weight so absurd precisions cannot overflow the count.
  constexpr double kMaxRepeats = 1 << 20;
  const int last = std::min(pointCount - 2, static_cast<int>(spine.size()) - 2);
  for (int i = 0; i <= last; ++i) {
    ink::Vec2 a = spine[static_cast<size_t>(i)], b = spine[static_cast<size_t>(i + 1)];
    double L = static_cast<double>(ink::Distance(a, b)) * precision;
    if (!(L >= 0)) continue;
    double repeats = std::min(std::floor(L) + 1.0, kMaxRepeats);
    ink::Vec2 mid = a + (b - a) * 0.5f;
    sum += mid * static_cast<float>(repeats);
    count += static_cast<std::int32_t>(repeats);
  }
}

float AddPointCountMass(float mass, int pointCount, int spineCount, bool dynamicMass) {
  return dynamicMass && spineCount >= 3 ? mass + static_cast<float>(pointCount) : mass;
}

float ScaleMass(float mass, bool dynamicMass, float massScale) { return dynamicMass ? mass * massScale : massScale; }

}  // namespace stroke
