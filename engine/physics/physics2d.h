// Scene queries and the layer collision switches, on the current engine's world.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision2d.h"

namespace ink::Physics2D {

constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
// Every layer but 2 ("Ignore Raycast").
constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A collider (triggers included) whose shapes contain the point; the earliest made
// when several do. Null for none.
Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = DefaultRaycastLayers);
// The first collider along the ray. A ray that starts inside a collider hits it at
// the origin (fraction 0); a zero direction is a point test at the origin. An
// unbounded distance is clamped to physics::kMaxRayDistance.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                     std::uint32_t layerMask = DefaultRaycastLayers);
// Every collider that the segment touches (those containing `from` at distance 0),
// each once at its nearest point, nearest first.
std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to, std::uint32_t layerMask = DefaultRaycastLayers);

// Switches collisions (and trigger reports) between two layers; layers 0..31.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);

}  // namespace ink::Physics2D
