// Physics step cost through the engine (push, step, pull, callbacks) against bare
// Box2D stepping the very same world, and the cost of building a drawn body.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using ink::Vec2;

// The outline of a wavy drawn stroke of `points` spine points, 0.2 wide.
std::vector<Vec2> StrokeOutline(int points) {
  std::vector<Vec2> left, right;
  for (int i = 0; i < points; ++i) {
    float x = static_cast<float>(i) * 0.03f;
    Vec2 p{x - 4, 0.8f * std::sin(x * 2.0f)};
    Vec2 t = Vec2{1, 1.6f * std::cos(x * 2.0f)}.Normalized();
    Vec2 n{-t.y, t.x};
    left.push_back(p - n * 0.1f);
    right.push_back(p + n * 0.1f);
  }
  std::vector<Vec2> v(left.rbegin(), left.rend());
  v.insert(v.end(), right.begin(), right.end());
  return v;
}
constexpr int kStrokePoints = 270;  // about 300 convex pieces

ink::GameObject* DrawnBody(Vec2 at) {
  ink::GameObject* g = ink::GameObject::Create("Drawing0");
  g->transform.SetPosition(at);
  g->AddComponent<ink::Rigidbody2D>();
  g->AddComponent<ink::PolygonCollider2D>()->SetPoints(StrokeOutline(kStrokePoints));
  return g;
}

// 30 boxes and a drawn body over a floor, settled, never sleeping.
struct Scene {
  ink::Engine engine;
  ink::PhysicsWorld& world = engine.Service<ink::PhysicsWorld>();
  Scene() {
    ink::GameObject* floor = ink::GameObject::Create("Floor");
    floor->transform.SetPosition({0, -3});
    floor->AddComponent<ink::BoxCollider2D>()->size = {40, 1};
    for (int i = 0; i < 30; ++i) {
      ink::GameObject* box = ink::GameObject::Create("Box");
      box->transform.SetPosition({-6.0f + static_cast<float>(i % 10) * 1.3f, 2.0f + static_cast<float>(i / 10) * 1.3f});
      box->AddComponent<ink::Rigidbody2D>();
      box->AddComponent<ink::BoxCollider2D>()->size = {0.6f, 0.6f};
    }
    DrawnBody({0, 0});
    world.box2d().SetAllowSleeping(false);
    engine.RunSeconds(1.0);
  }
};

void BM_StepThroughEngine(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.world.Step(s.engine.fixedDeltaTime());
  state.counters["fixtures"] = s.world.fixtureCount();
}
BENCHMARK(BM_StepThroughEngine)->Unit(benchmark::kMicrosecond);

void BM_StepBareBox2D(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.world.box2d().Step(s.engine.fixedDeltaTime(), 8, 3);
  state.counters["fixtures"] = s.world.fixtureCount();
}
BENCHMARK(BM_StepBareBox2D)->Unit(benchmark::kMicrosecond);

// Splitting the outline and making ~300 fixtures with one mass update.
void BM_BuildDrawnBody(benchmark::State& state) {
  ink::Engine engine;
  auto& world = engine.Service<ink::PhysicsWorld>();
  int pieces = 0;
  for (auto _ : state) {
    ink::GameObject* g = DrawnBody({0, 0});
    world.Sync();
    state.PauseTiming();
    pieces = world.fixtureCount();
    engine.DestroyImmediate(g);
    state.ResumeTiming();
  }
  state.counters["pieces"] = pieces;
}
BENCHMARK(BM_BuildDrawnBody)->Unit(benchmark::kMicrosecond);

}  // namespace
