// Where a stroke meets the level's side borders: it may begin only between them, and it
// ends where it first crosses one, so what lies inside is kept as drawn. World units.
#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "vocabulary/LevelContext.h"

namespace stroke {

// `span` narrowed by `margin` on each side (a stroke's half width keeps its body off the
// border's face).
inline SideLimits Inset(SideLimits span, float margin) {
  span.left += margin;
  span.right -= margin;
  return span;
}

inline bool Inside(const SideLimits& span, ink::Vec2 p) { return span.left <= p.x && p.x <= span.right; }

// The point where the segment between `inside` and `outside` (a point beyond one edge)
// crosses that edge.
inline ink::Vec2 Crossing(const SideLimits& span, ink::Vec2 inside, ink::Vec2 outside) {
  const float edge = outside.x > span.right ? span.right : span.left;
  const float run = outside.x - inside.x;
  const float t = run == 0 ? 0.0f : std::clamp((edge - inside.x) / run, 0.0f, 1.0f);
  return inside + (outside - inside) * t;
}

}  // namespace stroke
