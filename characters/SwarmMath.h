// The bee swarm's arithmetic: which dog each bee of a hive attacks, and the speed band
// a bee's body is held within.
#pragma once

#include "engine/core/math.h"

namespace swarm {

constexpr float kMaxSpeed = 5.0f;   // faster bees are slowed to this
constexpr float kMinSpeed = 2.0f;   // slower bees ...
constexpr float kLiftSpeed = 3.0f;  // ... are brought up to this

// Dog for bee `i` of a hive releasing `count` bees among `dogCount` dogs (at least 1).
// `dog` carries the current dog index between calls, starting at 0: each dog gets
// count / dogCount bees in turn and the remainder goes to the last dog.
inline int DogForBee(int i, int count, int dogCount, int& dog) {
  const int share = count / dogCount;
  if (i < share * (dog + 1)) return dog;
  if (dog + 1 < dogCount) ++dog;
  return dog;
}

// A velocity above kMaxSpeed is cut to it; one below kMinSpeed is raised to kLiftSpeed
// (a standing bee stays still); speeds in between are kept.
inline ink::Vec2 BoundSpeed(ink::Vec2 v) {
  const float speed = v.Length();
  if (speed > kMaxSpeed) return v.Normalized() * kMaxSpeed;
  if (speed < kMinSpeed) return v.Normalized() * kLiftSpeed;
  return v;
}

}  // namespace swarm
