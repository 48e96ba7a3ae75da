// Gameplay goals, each a benchmark whose user counter `goal_ratio` is 1.0 at the goal and
// below it when the goal is met:
//   P2  accepting one stroke point at 400 points at most 1.5 times its cost at 50;
//   P3  the finger-up frame of a 400-point stroke (building the body, destroying the
//       pieces it was drawn with) at most 1 ms, and that of a 1,600-point stroke at most
//       four times that of a 400-point one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "flow/GameManager.h"
#include "drawing/DrawingManager.h"
#include "drawing/StrokePieces.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"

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

// Seconds of the frame the finger lifts from a `points`-long stroke in, plus the push
// that builds the released body's shapes before the next step: all of what releasing a
// stroke costs. `pieces`: the fixtures the body ends with.
double FingerUpSeconds(StrokeScene& s, int points, int& pieces) {
  auto& world = s.engine.Service<ink::PhysicsWorld>();
  s.Draw(points);
  const auto t = Clock::now();
  s.Lift();
  world.Sync();
  const double seconds = SecondsSince(t);
  pieces = world.fixtureCount();
  s.Clear();
  return seconds;
}

void P3_FingerUpFrame(benchmark::State& state) {
  constexpr int kPoints = 400;
  StrokeScene s;
  double total = 0;
  int pieces = 0;
  for (auto _ : state) {
    const double seconds = FingerUpSeconds(s, kPoints, pieces);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double ms = 1e3 * total / static_cast<double>(state.iterations());
  state.counters["ms"] = ms;
  state.counters["pieces"] = pieces;
  state.counters["goal_ratio"] = ms / 1.0;
}
BENCHMARK(P3_FingerUpFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A stroke four times as long costs at most four times as much to release: nothing in
// the release grows faster than the stroke. Both lengths in every iteration, each the
// median of its runs.
void P3_FingerUpGrowth(benchmark::State& state) {
  StrokeScene s;
  std::vector<double> at400, at1600;
  int pieces400 = 0, pieces1600 = 0;
  for (auto _ : state) {
    at400.push_back(FingerUpSeconds(s, 400, pieces400));
    at1600.push_back(FingerUpSeconds(s, 1600, pieces1600));
    state.SetIterationTime(at1600.back());
  }
  const double ms400 = 1e3 * Median(at400), ms1600 = 1e3 * Median(at1600);
  state.counters["ms_at_400"] = ms400;
  state.counters["ms_at_1600"] = ms1600;
  state.counters["pieces_at_1600"] = pieces1600;
  state.counters["goal_ratio"] = ms1600 / (4 * ms400);
}
BENCHMARK(P3_FingerUpGrowth)->UseManualTime()->Iterations(7)->Unit(benchmark::kMicrosecond);

}  // namespace
