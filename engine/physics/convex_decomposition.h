// Pure geometry that keeps Box2D's asserts out of reach: outlines are cleaned, split
// into convex pieces of at most 8 vertices, and every piece is checked the way
// b2PolygonShape::Set checks it before it may be handed over.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace ink::physics {

using ConvexPiece = std::vector<Vec2>;

// The convex hull Box2D builds from these points (same welding, same gift wrapping,
// same float arithmetic), counter-clockwise; empty when Box2D would reject them: fewer
// than 3 or more than 8 points, fewer than 3 after welding, collinear, or an area below
// kMinPieceArea.
ConvexPiece Box2DHull(const std::vector<Vec2>& points);

// An outline ready to triangulate: finite, sane points only; consecutive points closer
// than the linear slop merged (the closing pair too); straight-through and spike
// vertices removed; counter-clockwise.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& outline);

// Cuts a closed outline at its self-crossings into loops that do not cross (each
// keeps its own winding). A simple outline comes back whole.
std::vector<std::vector<Vec2>> SplitAtCrossings(const std::vector<Vec2>& outline);

// Splits a closed outline (either winding, concave allowed) into convex pieces that
// Box2D accepts: ear clipping, then greedy merging of neighbouring convex pieces across
// their shared diagonals. A self-crossing outline is filled by the nonzero winding
// rule (split into its loops, holes kept open); a degenerate one yields whatever
// valid pieces it can, possibly none.
std::vector<ConvexPiece> DecomposePolygon(const std::vector<Vec2>& outline);

// An open polyline ready for edge shapes: finite, sane points, consecutive points
// closer than the linear slop merged. Fewer than 2 points means no segment.
std::vector<Vec2> CleanPolyline(const std::vector<Vec2>& points);

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vec2>& outline);

}  // namespace ink::physics
