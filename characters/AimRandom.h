// The random draws behind the bees' aim. A level seeds them from its template when it
// starts, so a level meets the same swarm whatever the session did before.
#pragma once

#include <random>

// The current engine's generator (seeded with a fixed value when the engine is made).
std::mt19937& AimRandom();
void SeedAimRandom(int seed);
