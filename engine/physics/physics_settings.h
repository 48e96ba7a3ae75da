// Tunables of the physics room, in world units (metres), seconds and degrees.
#pragma once

#include "engine/core/math.h"

namespace ink::physics {

// Box2D's linear slop: points closer than this are one point to the solver.
constexpr float kLinearSlop = 0.005f;
// Box2D welds polygon vertices closer than half the slop.
constexpr float kWeldDistance = 0.5f * kLinearSlop;
// Most vertices a Box2D polygon takes.
constexpr int kMaxPolygonVertices = 8;
// Convex pieces smaller than this (square units) are dropped: they cover next to
// nothing and sit too close to Box2D's own degeneracy assert.
constexpr float kMinPieceArea = 1e-6f;
// Coordinates, sizes and speeds beyond this are treated as broken input.
constexpr float kMaxCoordinate = 1e5f;
// Longest ray a query casts; an unbounded distance is clamped to it.
constexpr float kMaxRayDistance = 1e4f;

// Most Box2D bodies and fixtures one world holds. A real level with its bees and a
// stroke's pieces stays under a tenth of either, a level with 300 bees under half; a
// file whose objects are copied a hundred times would otherwise stall the solver for
// minutes. What comes past a cap gets no body or no fixtures, after one error line.
constexpr int kMaxBodies = 1000;
constexpr int kMaxFixtures = 4000;

constexpr float kGravityY = -9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

inline bool IsSane(float v) { return v == v && v <= kMaxCoordinate && v >= -kMaxCoordinate; }
inline bool IsSane(Vec2 v) { return IsSane(v.x) && IsSane(v.y); }

}  // namespace ink::physics
