// The outline of a drawn stroke as a solid band, so a polyline can become a polygon
// collider that matches the round-capped line drawn on screen.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace app {

// Closed outline (counter-clockwise for a stroke drawn left to right) of the band of
// `halfWidth` around `points`, with half-round caps at both ends. Points closer than a
// hundredth of the width to the previous one are skipped; fewer than two distinct
// points give an empty outline.
std::vector<ink::Vec2> StrokeOutline(const std::vector<ink::Vec2>& points, float halfWidth);

// Length of the polyline through `points`.
float StrokeLength(const std::vector<ink::Vec2>& points);

}  // namespace app
