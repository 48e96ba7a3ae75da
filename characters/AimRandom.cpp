/*
 * Keeps one Mersenne Twister as an engine service, so all users of AimRandom() draw from the same
 * sequence until SeedAimRandom() restarts it.
 */
#include "characters/AimRandom.h"

#include <cstdint>

#include "engine/core/engine.h"

namespace {

constexpr std::uint32_t kAimSeed = 20240611u;

struct AimRandomService : ink::EngineService {
  explicit AimRandomService(ink::Engine&) {}
  std::mt19937 rng{kAimSeed};
};

}  // namespace

std::mt19937& AimRandom() { return ink::Engine::Current().Service<AimRandomService>().rng; }

void SeedAimRandom(int seed) {
  std::seed_seq seq{kAimSeed, static_cast<std::uint32_t>(seed)};
  AimRandom().seed(seq);
}
