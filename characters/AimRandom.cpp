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

void SeedAimRandom(int levelIndex) {
  std::seed_seq seed{kAimSeed, static_cast<std::uint32_t>(levelIndex)};
  AimRandom().seed(seed);
}
