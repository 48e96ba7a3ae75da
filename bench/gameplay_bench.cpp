// Gameplay costs: accepting one stroke point as the stroke grows (its outline is rebuilt
// per point), and one frame of the heaviest level against bare Box2D stepping the same
// bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameScenes.h"
#include "core/LevelController.h"
#include "drawing/DrawingManager.h"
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

ink::Vec2 Screen(Vec2 world) {
  ink::Vec3 s = ink::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

// Point i of a long wavy stroke, 0.1 apart along x.
Vec2 StrokePoint(int i) {
  const float x = -3.0f + 0.1f * static_cast<float>(i % 60);
  const float y = -4.0f + 0.25f * static_cast<float>(i / 60) + 0.2f * std::sin(0.7f * static_cast<float>(i));
  return {x, y};
}

// A bare game: a camera, the game flow letting the player draw, a drawing controller
// with the packaged stroke and tip, and a stroke already `points` long.
struct StrokeScene {
  ink::Engine engine;
  DrawingManager* dm = nullptr;
  ink::Rigidbody2D* tip = nullptr;

  explicit StrokeScene(int points) {
    ink::GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<ink::Camera>();
    GameManager* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->CanDraw = true;
    gm->lineLenghtLimitDrawing = 1e9f;
    ink::GameObject* tipObj = engine.Instantiate(ink::Resources::Load("Prefabs/Tip"));
    tip = tipObj->GetComponent<ink::Rigidbody2D>();
    ink::GameObject* g = engine.CreateObject("DrawingManager");
    dm = g->AddComponent<DrawingManager>();
    dm->path = ink::Resources::Load("Prefabs/Stroke");
    dm->mousePointer = tipObj;
    dm->verticesDistance = 0.05f;
    dm->overlapHandling = overlapHandlingChoices::None;  // the tip passes through its own line
    engine.Frame();
    Place(0);
    ink::Input::InjectPointer(ink::PointerPhase::Down, Screen(StrokePoint(0)));
    engine.Frame();
    for (int i = 1; static_cast<int>(dm->newVerticies.size()) < points; ++i) Accept(i);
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
  // Takes the last two accepted points back and accepts point `i` again: the stroke
  // keeps its length and its collider, so the next point changes the collider anew.
  void Undo(int i) {
    for (int k = 0; k < 2; ++k) {
      dm->newVerticies.pop_back();
      dm->newVerticies_.pop_back();
      --dm->posCount;
    }
    Accept(i);
  }
};

void BM_AcceptStrokePoint(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  StrokeScene s(points);
  const int next = points;  // the stroke's next point index
  for (auto _ : state) {
    s.Accept(next);
    state.PauseTiming();
    s.Undo(next - 1);
    state.ResumeTiming();
  }
  state.counters["spine"] = static_cast<double>(s.dm->newVerticies.size());
  state.counters["pieces"] = s.engine.Service<ink::PhysicsWorld>().fixtureCount();
}
BENCHMARK(BM_AcceptStrokePoint)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The heaviest level (two dogs, three hives of 8 bees, a spike) in the game scene, with a
// 300-point shield drawn over the dogs and every bee out.
struct HeavyLevel {
  ink::Engine engine{ink::EngineConfig{1.0 / 60.0, 0.02f, 8}};
  DrawingManager* dm = nullptr;

  HeavyLevel() {
    ink::Log::SetQuiet(true);
    ink::Prefs::UseMemory();
    ink::Platform::SetHeadless(true);
    ink::AudioService::SetSilent(true);
    LoadGameScene(engine);
    engine.Frame();
    UINavigation::Instance->StartLevel(11);
    dm = GameManager::Instance->CurrentLevelController()->draw.get();
    dm->verticesDistance = 0.012f;  // dense enough for 300 points over the dome
    dm->isPermanent = true;         // the shield stays for the whole measurement
    GameManager::Instance->lineLenghtLimitDrawing = 1e9f;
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
    engine.RunSeconds(3.5);  // every hive has released its bees
  }
  int Bees() const { return static_cast<int>(GameManager::Instance->BeeCount()); }
};

void BM_HeaviestLevelFrame(benchmark::State& state) {
  HeavyLevel level;
  for (auto _ : state) level.engine.Frame();
  state.counters["spine"] = static_cast<double>(level.dm->newVerticies.size());
  state.counters["bees"] = level.Bees();
  state.counters["fixtures"] = level.engine.Service<ink::PhysicsWorld>().fixtureCount();
}
BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMicrosecond);

// The same bodies stepped by Box2D alone, one fixed step (a 60 Hz frame holds 0.83 of one).
void BM_HeaviestLevelBareBox2DStep(benchmark::State& state) {
  HeavyLevel level;
  auto& world = level.engine.Service<ink::PhysicsWorld>();
  for (auto _ : state) world.box2d().Step(level.engine.fixedDeltaTime(), 8, 3);
  state.counters["bodies"] = world.box2d().GetBodyCount();
  state.counters["fixtures"] = world.fixtureCount();
}
BENCHMARK(BM_HeaviestLevelBareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
