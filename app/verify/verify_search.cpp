/*
 * Refines drawn strokes by mutation and selection. Evolve copies the pool, ranks the copy with
 * Better and keeps a few parents; each round Mutate makes a child, the judge plays it, and the
 * child joins both the pool and the ranking. The pool therefore records each try in order, while
 * the parents stay sorted and short. One seeded generator feeds the random choices, so adding or
 * reordering a draw changes the rest of the search.
 */
#include "app/verify/verify_search.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace app {

namespace {

constexpr size_t kParents = 4;

// An empty list gives the origin instead of a division by zero.
ink::Vec2 Centre(const std::vector<ink::Vec2>& points) {
  ink::Vec2 sum{};
  for (ink::Vec2 p : points) sum = sum + p;
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// A child of `parent` by one or two of: every control point jittered, one point moved,
// the whole shape shifted, scaled or turned, the drawing time moved.
Candidate Mutate(const Candidate& parent, std::mt19937& rng, float spread, bool wantLessInk) {
  std::normal_distribution<float> jitter(0.0f, spread);
  std::uniform_real_distribution<float> chance(0.0f, 1.0f);
  std::uniform_int_distribution<int> pick(0, 5);
  Candidate child = parent;
  child.name = "search";
  const int changes = chance(rng) < 0.5f ? 1 : 2;
  for (int n = 0; n < changes; ++n) {
    // Taken anew for each change, since the first one may have moved the shape.
    const ink::Vec2 c = Centre(child.controls);
    // When less ink is wanted the first change is a resize; a second one, if drawn, can be of any
    // kind.
    switch (wantLessInk && n == 0 ? 3 : pick(rng)) {
      case 0:
        for (ink::Vec2& p : child.controls) p = p + ink::Vec2{jitter(rng), jitter(rng)};
        break;
      case 1: {
        // Needs at least one control point, as size() - 1 would wrap on an empty list.
        std::uniform_int_distribution<size_t> which(0, child.controls.size() - 1);
        ink::Vec2& p = child.controls[which(rng)];
        p = p + ink::Vec2{jitter(rng), jitter(rng)} * 2.0f;
        break;
      }
      case 2: {
        const ink::Vec2 shift = ink::Vec2{jitter(rng), jitter(rng)} * 2.0f;
        for (ink::Vec2& p : child.controls) p = p + shift;
        break;
      }
      case 3: {
        // Less ink wants smaller shapes more often than larger ones.
        std::uniform_real_distribution<float> size(wantLessInk ? 0.8f : 0.75f, wantLessInk ? 1.02f : 1.3f);
        // Drawn from 0.8 to 1.02, about ten in eleven shapes shrink; from 0.75 to 1.3, fewer than
        // half do.
        const float k = size(rng);
        for (ink::Vec2& p : child.controls) p = c + (p - c) * k;
        break;
      }
      case 4: {
        std::uniform_real_distribution<float> turn(-0.45f, 0.45f);  // radians
        const float a = turn(rng), cs = std::cos(a), sn = std::sin(a);
        for (ink::Vec2& p : child.controls) {
          const ink::Vec2 d = p - c;
          p = c + ink::Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        }
        break;
      }
      default:
        child.start = std::clamp(child.start + static_cast<double>(jitter(rng)) * 4.0, 0.3, 4.0);
        break;
    }
  }
  return child;
}

}  // namespace

// Equal tries give false both ways, as the sorts in Evolve require of their ordering.
bool Better(const PlayResult& a, const PlayResult& b) {
  const bool aWins = a.stage == GameStage::win, bWins = b.stage == GameStage::win;
  if (aWins != bWins) return aWins;
  if (aWins) return a.ink < b.ink;
  const bool aLost = a.stage == GameStage::lose, bLost = b.stage == GameStage::lose;
  if (aLost != bLost) return aLost;  // a stroke that started the hives at least
  return a.frames > b.frames;
}

void Evolve(std::vector<Scored>& pool, const Judge& judge, int budget, std::uint32_t seed, bool wantLessInk) {
  if (pool.empty()) return;
  std::mt19937 rng(seed);
  auto byMerit = [](const Scored& a, const Scored& b) { return Better(a.result, b.result); };
  std::vector<Scored> parents = pool;
  std::stable_sort(parents.begin(), parents.end(), byMerit);
  if (wantLessInk) {
    // Only winning strokes breed when the aim is less ink.
    while (!parents.empty() && parents.back().result.stage != GameStage::win) parents.pop_back();
    if (parents.empty()) return;
  }
  if (parents.size() > kParents) parents.resize(kParents);
  // The spread falls in a straight line from 0.35 towards 0.10: with a budget of 100 it is 0.225
  // at t = 50.
  for (int t = 0; t < budget; ++t) {
    // The steps narrow as the search goes on.
    const float spread = 0.35f - 0.25f * static_cast<float>(t) / static_cast<float>(std::max(budget, 1));
    // Takes the parents in turn, best first. The reference is good only until the push_back below,
    // which may reallocate.
    const Scored& parent = parents[static_cast<size_t>(t) % parents.size()];
    Scored child{Mutate(parent.candidate, rng, spread, wantLessInk), {}};
    child.result = judge(child.candidate);
    pool.push_back(child);
    // The winning child is already the last entry of the pool.
    if (!wantLessInk && child.result.stage == GameStage::win) return;
    parents.push_back(child);
    std::stable_sort(parents.begin(), parents.end(), byMerit);
    // Only the new child can be a loss here and wins sort first, so this drops at most that child
    // and never empties the list.
    if (wantLessInk)
      while (parents.back().result.stage != GameStage::win) parents.pop_back();
    if (parents.size() > kParents) parents.resize(kParents);
  }
}

}  // namespace app
