#include "app/verify/verify_sloppy.h"

#include <algorithm>
#include <cmath>

#include "app/verify/verify_candidates.h"

namespace app {

namespace {

using ink::Vec2;

constexpr float kSpacing = 0.15f;  // between the control points a draft is traced through
constexpr float kTurn = 6.2831853f;

// How a hasty hand spoils the clean stroke.
struct Haste {
  float wobble;    // sideways sway of the hand, world units
  float period;    // length of one sway along the stroke
  float overrun;   // each end runs on by this share of the stroke's length
  float backOver;  // share of the stroke drawn a second time on the way back
  float scale;     // the shape drawn this much too big round its centre
};

// Least wasteful first: the first that still wins with fewer stars is the one kept.
constexpr Haste kHastes[] = {
    {0.04f, 0.5f, 0.15f, 0, 1},    {0.06f, 0.6f, 0.3f, 0, 1},     {0.03f, 0.5f, 0, 0.5f, 1},
    {0.04f, 0.5f, 0, 0, 1.25f},    {0.02f, 0.4f, 0.5f, 0, 1},     {0.05f, 0.7f, 0.15f, 0.8f, 1},
    {0.08f, 0.8f, 0.8f, 0, 1},     {0.04f, 0.5f, 0.3f, 0, 1.4f},
};

// The stroke's path without its repeated (held) points.
std::vector<Vec2> PathOf(const Stroke& s) {
  std::vector<Vec2> path;
  for (Vec2 p : s.points)
    if (path.empty() || ink::Distance(path.back(), p) > 1e-4f) path.push_back(p);
  return path;
}

float LengthOf(const std::vector<Vec2>& path) {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += ink::Distance(path[i - 1], path[i]);
  return length;
}

// Points every `step` along the path, its ends included.
std::vector<Vec2> Resample(const std::vector<Vec2>& path, float step) {
  std::vector<Vec2> out{path.front()};
  float carried = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const Vec2 a = path[i - 1], d = path[i] - a;
    const float length = d.Length();
    float at = step - carried;
    for (; at <= length; at += step) out.push_back(a + d * (at / length));
    carried = length - (at - step);
  }
  if (ink::Distance(out.back(), path.back()) > 1e-4f) out.push_back(path.back());
  return out;
}

// The way the path points out of its start or its end, judged over `reach` units.
Vec2 EndDirection(const std::vector<Vec2>& path, bool atStart, float reach) {
  const Vec2 end = atStart ? path.front() : path.back();
  for (size_t k = 1; k < path.size(); ++k) {
    const Vec2 q = atStart ? path[k] : path[path.size() - 1 - k];
    if (ink::Distance(end, q) >= reach || k + 1 == path.size()) return (end - q).Normalized();
  }
  return {};
}

std::vector<Vec2> Spoil(const std::vector<Vec2>& clean, const Haste& h) {
  const float length = LengthOf(clean);
  std::vector<Vec2> path = clean;
  if (h.scale != 1) {
    Vec2 centre{};
    for (Vec2 p : path) centre += p;
    centre = centre / static_cast<float>(path.size());
    for (Vec2& p : path) p = centre + (p - centre) * h.scale;
  }
  if (h.overrun > 0) {
    const float run = length * h.overrun;
    const Vec2 before = path.front() + EndDirection(path, true, 0.3f) * run;
    const Vec2 after = path.back() + EndDirection(path, false, 0.3f) * run;
    path.insert(path.begin(), before);
    path.push_back(after);
  }
  std::vector<Vec2> points = Resample(path, kSpacing / 4);
  if (h.backOver > 0) {
    // Back over the last part of the stroke, a little to one side.
    const size_t n = points.size();
    const size_t back = std::min(n - 1, static_cast<size_t>(static_cast<float>(n) * h.backOver));
    for (size_t k = 1; k <= back; ++k) {
      const size_t i = n - 1 - k;
      const Vec2 along = points[i + 1] - points[i];
      const Vec2 beside = points[i] + Vec2{-along.y, along.x}.Normalized() * 0.08f;
      points.push_back(beside);
    }
  }
  std::vector<Vec2> swayed;
  float travelled = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i) travelled += ink::Distance(points[i - 1], points[i]);
    const Vec2 along = points[std::min(i + 1, points.size() - 1)] - points[i ? i - 1 : 0];
    const Vec2 normal = Vec2{-along.y, along.x}.Normalized();
    swayed.push_back(points[i] + normal * (h.wobble * std::sin(kTurn * travelled / h.period)));
  }
  return Resample(swayed, kSpacing);
}

}  // namespace

std::vector<Stroke> SloppyDrafts(const Stroke& clean) {
  const std::vector<Vec2> path = PathOf(clean);
  if (path.size() < 2 || LengthOf(path) < kSpacing) return {};
  std::vector<Stroke> drafts;
  for (const Haste& h : kHastes) drafts.push_back(Trace(Candidate{"sloppy", Spoil(path, h), clean.start}));
  return drafts;
}

}  // namespace app
