// The arithmetic that turns a stroke's spine into a collider outline, a centre of mass
// and a mass. Pure functions over 2D points, in world units.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace stroke {

// A quarter turn, as the single-precision constant the outline angle uses.
constexpr float kQuarterTurn = 1.5707964f;

// Outline while the stroke grows: 2n vertices for a spine of n points, one side of the
// stroke down and the other back up. The last point has no successor, so its pair lies
// straight above and below it. `colliderAngle` ends as the last point's angle.
void BuildOutlineSampling(const std::vector<ink::Vec2>& spine, float widthStart, float widthEnd,
                          float& colliderAngle, std::vector<ink::Vec2>& outline);

// The same outline after one point was added to a spine whose outline `outline` holds:
// with one width all along only the last two pairs change, so the others are moved, not
// recomputed. Any other case is built afresh. Returns the first spine index whose pair
// may differ from before.
int ExtendOutlineSampling(const std::vector<ink::Vec2>& spine, float widthStart, float widthEnd,
                          float& colliderAngle, std::vector<ink::Vec2>& outline);

// Outline once the finger lifts: the spine's last entry is the release point, which gets
// no vertices; the last sampled point keeps the angle of the one before it (or the
// incoming `colliderAngle` when it is the only one).
void BuildOutlineRelease(const std::vector<ink::Vec2>& spine, float widthStart, float widthEnd,
                         float& colliderAngle, std::vector<ink::Vec2>& outline);

// Adds each sampled segment's midpoint floor(length x precision) + 1 times to `sum`
// and `count`. `pointCount` is the spine's count minus 1; the segment ending at the
// release point is left out. A negative precision adds nothing.
void AddSegmentMidpoints(const std::vector<ink::Vec2>& spine, int pointCount, int precision,
                         ink::Vec2& sum, std::int32_t& count);

// Point-count mass: with dynamic mass and a spine of 3 or more points (release point
// included) the body gains `pointCount` (the spine's count - 1).
float AddPointCountMass(float mass, int pointCount, int spineCount, bool dynamicMass);
// The final mass: scaled by `massScale` with dynamic mass, else `massScale` itself.
float ScaleMass(float mass, bool dynamicMass, float massScale);

}  // namespace stroke
