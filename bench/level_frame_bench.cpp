// P1: the frames of a campaign level as `sim` plays it, from the level's own template
// with its stored winning stroke and nothing overridden. The engine's and the game's
// own time in those frames is at most a quarter of the time Box2D's step takes in the
// same frames. Measured on the three levels whose hives release the most bees, and on
// the heaviest of them with 100 bees a hive, every one of them with a body.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "bench/stored_win_play.h"
#include "characters/BeeMovement.h"
#include "characters/BeeSpawnerController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "vocabulary/LevelResource.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/headless.h"
#include "engine/store/prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

struct LevelWeight {
  int index = 0;  // 0-based level index
  int hives = 0;
  int bees = 0;
};

// Every template of the campaign by the bees its hives release, most first (the lower
// index first among equals).
const std::vector<LevelWeight>& LevelsByBees() {
  static const std::vector<LevelWeight> levels = [] {
    ink::Engine reader;  // templates are loaded into an engine
    std::vector<LevelWeight> out;
    const auto folder = std::filesystem::path(ink::Resources::AssetsRoot()) / "levels";
    for (int i = 0; std::filesystem::exists(folder / ("Level-" + std::to_string(i + 1) + ".json")); ++i) {
      const ink::GameObject* level = ink::Resources::Load(LevelResourcePath(i));
      const auto* lc = level ? level->GetComponent<LevelController>() : nullptr;
      if (!lc) continue;
      const int hives = static_cast<int>(level->GetComponentsInChildren<BeeSpawnerController>(true).size());
      out.push_back({i, hives, lc->countOfBeePerBeehive * hives});
    }
    std::stable_sort(out.begin(), out.end(), [](const LevelWeight& a, const LevelWeight& b) { return a.bees > b.bees; });
    return out;
  }();
  return levels;
}

// One countdown at 60 frames a second.
constexpr int kCountdownFrames = 600;

// A level played up to the frame its stored stroke becomes a body, the outcome held.
struct LevelAttack {
  app::HeadlessLevel level;
  std::string error;

  // `beesPerHive` 0 keeps the level's own number.
  LevelAttack(int index, int beesPerHive) : level(Prepared(index)) { error = PlayStoredWin(level, index, beesPerHive); }

  static int Prepared(int index) {
    ink::Log::SetQuiet(true);
    ink::Prefs::UseMemory();
    ink::Platform::SetHeadless(true);
    ink::AudioService::SetSilent(true);
    return index;
  }

  int Bees() const {
    const ink::GameObject* root = GameManager::Instance ? GameManager::Instance->CurrentLevel() : nullptr;
    return root ? static_cast<int>(root->GetComponentsInChildren<BeeMovement>().size()) : 0;
  }
  int BeesWithBodies() {
    const ink::GameObject* root = GameManager::Instance ? GameManager::Instance->CurrentLevel() : nullptr;
    if (!root) return 0;
    auto& world = level.engine().Service<ink::PhysicsWorld>();
    int n = 0;
    for (BeeMovement* bee : root->GetComponentsInChildren<BeeMovement>())
      if (auto* rb = bee->GetComponent<ink::Rigidbody2D>(); rb && world.HasBody(*rb)) ++n;
    return n;
  }
};

// Times `frames` frames of the attack: the frame's whole time less Box2D's step.
void MeasureFrames(benchmark::State& state, LevelAttack& attack, int levelIndex) {
  auto& world = attack.level.engine().Service<ink::PhysicsWorld>();
  const double box2dBefore = world.box2dStepSeconds();
  const auto t = Clock::now();
  for (auto _ : state) attack.level.engine().Frame();
  const double frames = static_cast<double>(state.iterations());
  const double all = std::chrono::duration<double>(Clock::now() - t).count();
  const double box2d = world.box2dStepSeconds() - box2dBefore;
  const double own = all - box2d;
  state.counters["level"] = LevelResourceNumber(levelIndex);
  state.counters["box2d_us"] = 1e6 * box2d / frames;
  state.counters["engine_game_us"] = 1e6 * own / frames;
  state.counters["goal_ratio"] = own / (0.25 * box2d);
  state.counters["bees"] = attack.Bees();
  state.counters["bees_with_bodies"] = attack.BeesWithBodies();
  state.counters["fixtures"] = world.fixtureCount();
}

// The ten seconds of the countdown that follow the stroke: the hives open, the bees fly
// out, gather and attack.
void P1_LevelCountdown(benchmark::State& state, int rank) {
  const int index = LevelsByBees().at(static_cast<size_t>(rank)).index;
  LevelAttack attack(index, 0);
  if (!attack.error.empty()) {
    state.SkipWithError(attack.error.c_str());
    return;
  }
  MeasureFrames(state, attack, index);
}
BENCHMARK_CAPTURE(P1_LevelCountdown, heaviest, 0)->Iterations(kCountdownFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(P1_LevelCountdown, second, 1)->Iterations(kCountdownFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(P1_LevelCountdown, third, 2)->Iterations(kCountdownFrames)->Unit(benchmark::kMicrosecond);

// The heaviest level with 100 bees a hive: a countdown's worth of frames once the last
// bee is out (releasing them takes half a minute).
void P1_300Bees(benchmark::State& state) {
  const LevelWeight heaviest = LevelsByBees().front();
  LevelAttack attack(heaviest.index, 300 / std::max(1, heaviest.hives));
  if (!attack.error.empty()) {
    state.SkipWithError(attack.error.c_str());
    return;
  }
  const int perHive = attack.level.controller().countOfBeePerBeehive;
  attack.level.engine().RunSeconds(BeeSpawnerController::kReleaseInterval * static_cast<float>(perHive) + 1.0);
  MeasureFrames(state, attack, heaviest.index);
}
BENCHMARK(P1_300Bees)->Iterations(kCountdownFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
