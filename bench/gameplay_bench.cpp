// Gameplay goals, each a benchmark whose user counter `goal_ratio` is 1.0 at the goal and
// below it when the goal is met:
//   P1  a frame of the heaviest level during the bee attack (and with 300 bees): the
//       engine's and the game's own time at most a quarter of Box2D's step time, both
//       measured in the same frames;
//   P2  accepting one stroke point at 400 points at most 1.5 times its cost at 50;
//   P3  the finger-up frame of a 400-point stroke (building the body, destroying the
//       pieces it was drawn with) at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/BeeSpawnerController.h"
#include "flow/GameManager.h"
#include "vocabulary/GameScenes.h"
#include "flow/LevelController.h"
#include "drawing/DrawingManager.h"
#include "drawing/StrokePieces.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/headless.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "screens/UINavigation.h"

namespace {

using ink::Vec2;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

ink::Vec2 Screen(Vec2 world) {
  ink::Vec3 s = ink::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

// Point i of a long wavy stroke that winds to and fro in rows 0.6 apart without crossing
// itself, 0.1 apart along x.
Vec2 StrokePoint(int i) {
  const int row = i / 60, along = i % 60;
  const float x = -3.0f + 0.1f * static_cast<float>(row % 2 == 0 ? along : 59 - along);
  const float y = -4.0f + 0.6f * static_cast<float>(row) + 0.1f * std::sin(0.7f * static_cast<float>(i));
  return {x, y};
}

// A bare game: a camera, the game flow letting the player draw and a drawing controller
// with the packaged stroke and tip.
struct StrokeScene {
  ink::Engine engine;
  DrawingManager* dm = nullptr;
  ink::Rigidbody2D* tip = nullptr;
  int next = 0;  // index of the stroke's next point

  StrokeScene() {
    ink::GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<ink::Camera>();
    GameManager* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->CanDraw = true;
    gm->lineLengthLimitDrawing = 1e9f;
    ink::GameObject* tipObj = engine.Instantiate(ink::Resources::Load("Prefabs/Tip"));
    tip = tipObj->GetComponent<ink::Rigidbody2D>();
    ink::GameObject* g = engine.CreateObject("DrawingManager");
    dm = g->AddComponent<DrawingManager>();
    dm->path = ink::Resources::Load("Prefabs/Stroke");
    dm->mousePointer = tipObj;
    dm->verticesDistance = 0.05f;
    dm->overlapHandling = overlapHandlingChoices::None;  // the tip passes through its own line
    engine.Frame();
  }
  // Puts the finger down and draws until the stroke is `points` long.
  void Draw(int points) {
    next = 0;
    Place(next);
    ink::Input::InjectPointer(ink::PointerPhase::Down, Screen(StrokePoint(next)));
    engine.Frame();
    while (static_cast<int>(dm->newVertices.size()) < points) Accept(++next);
  }
  // Puts the tip (and the finger) on stroke point `i`.
  void Place(int i) {
    tip->SetPosition(StrokePoint(i));
    ink::Input::InjectPointer(ink::PointerPhase::Move, Screen(StrokePoint(i)));
  }
  // One frame in which the tip reaches point `i`: the controller accepts it.
  void Accept(int i) {
    Place(i);
    engine.Frame();
  }
  // Takes the stroke back to `length` points (the last of them accepted anew), so the
  // points after it change its collider anew.
  void Undo(int length) {
    while (static_cast<int>(dm->newVertices.size()) >= length) {
      dm->newVertices.pop_back();
      dm->visibleVertices.pop_back();
      --dm->posCount;
    }
    next = length - 1;
    Accept(next);
  }
  void Lift() {
    ink::Input::InjectPointer(ink::PointerPhase::Up, Screen(StrokePoint(next)));
    engine.Frame();
  }
  // Destroys the finished stroke so the next one meets an empty world.
  void Clear() {
    if (ink::GameObject* drawn = dm->clone.get()) engine.Destroy(drawn);
    engine.Frame();
  }
};

// The stroke's collider is kept in runs of a few points, so what one point costs goes
// through a cycle as the stroke grows; every length of one cycle is measured alike.
constexpr int kCycle = StrokePieces::kPointsPerPiece;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Seconds accepting one point took on a stroke `points` to `points` + kCycle - 1 long,
// `rounds` times each: by how far into the cycle.
std::vector<std::vector<double>> AcceptCosts(int points, int rounds) {
  StrokeScene s;
  s.Draw(points);
  std::vector<std::vector<double>> costs(kCycle);
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < kCycle; ++k) {
      const auto t = Clock::now();
      s.Accept(++s.next);
      costs[static_cast<size_t>(k)].push_back(SecondsSince(t));
    }
    s.Undo(points);
  }
  return costs;
}

// The typical cost of a point over one cycle: the median of each length (a stray stall
// left out), averaged.
double CycleCost(const std::vector<std::vector<double>>& costs) {
  double sum = 0;
  for (const auto& c : costs) sum += Median(c);
  return sum / static_cast<double>(costs.size());
}

// Both lengths measured in every iteration, so a busy machine slows them alike.
void P2_StrokePointCost(benchmark::State& state) {
  constexpr int kRounds = 40;
  std::vector<std::vector<double>> at50(kCycle), at400(kCycle);
  auto add = [](std::vector<std::vector<double>>& to, const std::vector<std::vector<double>>& from) {
    for (size_t k = 0; k < to.size(); ++k) to[k].insert(to[k].end(), from[k].begin(), from[k].end());
  };
  for (auto _ : state) {
    add(at50, AcceptCosts(50, kRounds));
    auto b = AcceptCosts(400, kRounds);
    state.SetIterationTime(CycleCost(b));
    add(at400, b);
  }
  const double cost50 = CycleCost(at50), cost400 = CycleCost(at400);
  state.counters["us_at_50"] = cost50 * 1e6;
  state.counters["us_at_400"] = cost400 * 1e6;
  state.counters["goal_ratio"] = cost400 / (1.5 * cost50);
}
BENCHMARK(P2_StrokePointCost)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// The frame the finger lifts in, plus the push that builds the released body's shapes
// before the next step: all of what releasing a stroke costs.
void P3_FingerUpFrame(benchmark::State& state) {
  constexpr int kPoints = 400;
  StrokeScene s;
  auto& world = s.engine.Service<ink::PhysicsWorld>();
  double total = 0;
  int pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Draw(kPoints);
    state.ResumeTiming();
    const auto t = Clock::now();
    s.Lift();
    world.Sync();
    total += SecondsSince(t);
    state.PauseTiming();
    pieces = world.fixtureCount();
    s.Clear();
    state.ResumeTiming();
  }
  const double ms = 1e3 * total / static_cast<double>(state.iterations());
  state.counters["ms"] = ms;
  state.counters["pieces"] = pieces;
  state.counters["goal_ratio"] = ms / 1.0;
}
BENCHMARK(P3_FingerUpFrame)->Unit(benchmark::kMicrosecond);

// The level whose hives release the most bees, and how many.
std::pair<int, int> HeaviestLevel() {
  std::pair<int, int> best{0, 0};
  const auto folder = std::filesystem::path(ink::Resources::AssetsRoot()) / "levels";
  for (int i = 0;; ++i) {
    if (!std::filesystem::exists(folder / ("Level-" + std::to_string(i + 1) + ".json"))) break;
    const ink::GameObject* level = ink::Resources::Load("Levels/Level-" + std::to_string(i + 1));
    const auto* lc = level ? level->GetComponent<LevelController>() : nullptr;
    if (!lc) continue;
    const int bees = lc->countOfBeePerBeehive *
                     static_cast<int>(level->GetComponentsInChildren<BeeSpawnerController>(true).size());
    if (bees > best.second) best = {i, bees};
  }
  return best;
}

// The heaviest level in the game scene with a shield drawn over its dogs and every bee
// out and steering. The countdown and the outcome are held (as while a replay is being
// asked for), so the scene stays the same however long the measurement runs.
struct AttackScene {
  ink::Engine engine{ink::EngineConfig{1.0 / 60.0, 0.02f, 8}};
  DrawingManager* dm = nullptr;

  explicit AttackScene(int beesWanted) {
    ink::Log::SetQuiet(true);
    ink::Prefs::UseMemory();
    ink::Platform::SetHeadless(true);
    ink::AudioService::SetSilent(true);
    static const std::pair<int, int> heaviest = HeaviestLevel();
    LoadGameScene(engine);
    engine.Frame();
    UINavigation::Instance->StartLevel(heaviest.first);
    LevelController* lc = GameManager::Instance->CurrentLevelController();
    const int hives = std::max<size_t>(1, lc->beeSpawnLst.size());
    if (beesWanted > 0) lc->countOfBeePerBeehive = beesWanted / hives;
    dm = lc->draw.get();
    dm->verticesDistance = 0.012f;  // dense enough for 300 points over the dome
    dm->isPermanent = true;         // the shield stays for the whole measurement
    GameManager::Instance->lineLengthLimitDrawing = 1e9f;
    constexpr int kFingerPoints = 380;
    for (int i = 0; i < 30; ++i) engine.Frame();
    for (int i = 0; i <= kFingerPoints; ++i) {
      const float a = ink::kPi * (1.0f - static_cast<float>(i) / kFingerPoints);
      const Vec2 p{2.0f * std::cos(a), -4.1f + 1.2f * std::sin(a)};
      ink::Input::InjectPointer(i == 0 ? ink::PointerPhase::Down : ink::PointerPhase::Move, Screen(p));
      engine.Frame();
    }
    for (int i = 0; i < 6; ++i) engine.Frame();
    ink::Input::InjectPointer(ink::PointerPhase::Up, Screen({2.0f, -4.1f}));
    engine.Frame();
    GameManager::Instance->replayUnderWay = true;  // no win, no loss
    // Every hive has released its bees and the last ones are on their way.
    engine.RunSeconds(BeeSpawnerController::kReleaseInterval * lc->countOfBeePerBeehive + 1.0);
  }
  int Bees() const { return static_cast<int>(GameManager::Instance->BeeCount()); }
};

// The frames one countdown lasts. Every run measures the same frames: the attack goes on
// evolving (bees pile up on the shield), so a window that grew with the machine's speed
// measured a different scene each time.
constexpr benchmark::IterationCount kCountdownFrames = 600;

void P1_AttackFrame(benchmark::State& state, int bees) {
  AttackScene scene(bees);
  auto& world = scene.engine.Service<ink::PhysicsWorld>();
  const double box2dBefore = world.box2dStepSeconds();
  const auto t = Clock::now();
  for (auto _ : state) scene.engine.Frame();
  const double frames = static_cast<double>(state.iterations());
  const double all = SecondsSince(t);
  const double box2d = world.box2dStepSeconds() - box2dBefore;
  const double own = all - box2d;
  state.counters["box2d_us"] = 1e6 * box2d / frames;
  state.counters["engine_game_us"] = 1e6 * own / frames;
  state.counters["goal_ratio"] = own / (0.25 * box2d);
  state.counters["bees"] = scene.Bees();
  state.counters["fixtures"] = world.fixtureCount();
}
BENCHMARK_CAPTURE(P1_AttackFrame, heaviest_level, 0)->Iterations(kCountdownFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(P1_AttackFrame, 300_bees, 300)->Iterations(kCountdownFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
