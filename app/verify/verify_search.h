// The bot's refining search: a small evolution of the control points (and the drawing
// time) of the best strokes tried so far, seeded so that the same level always takes
// the same path.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/verify/verify_candidates.h"

namespace app {

struct Scored {
  Candidate candidate;
  PlayResult result;
};

// Whether `a` is the better try: a win beats everything else and less ink beats more
// among wins; otherwise the later loss (the dog held out longer) is better.
bool Better(const PlayResult& a, const PlayResult& b);

using Judge = std::function<PlayResult(const Candidate&)>;

// Breeds from the best of `pool` for up to `budget` tries, adding each try to `pool`.
// It stops at the first win unless `wantLessInk`, which spends the budget on winning
// strokes with less ink.
void Evolve(std::vector<Scored>& pool, const Judge& judge, int budget, std::uint32_t seed, bool wantLessInk);

}  // namespace app
