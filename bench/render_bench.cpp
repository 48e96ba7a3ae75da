// Rendering costs: building a drawn stroke's band (it is rebuilt whenever the stroke
// grows, so it must stay linear in its points) and drawing a whole off-screen frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"

namespace {

// The x range stays fixed while the phase grows 0.07 a point, so more points mean both closer
// spacing and more waves: 16 points step 0.4375 and end at 3.0625, and 500 points pass through
// about 35 radians.
std::vector<ink::Vec3> Wave(int n) {
  std::vector<ink::Vec3> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(i);
    pts.push_back({-3.5f + 7.0f * x / static_cast<float>(n), std::sin(x * 0.07f) * 2.0f, 0});
  }
  return pts;
}

void BM_LineBand(benchmark::State& state) {
  ink::Engine engine;
  auto* line = engine.CreateObject("Line")->AddComponent<ink::LineRenderer>();
  std::vector<ink::Vec3> pts = Wave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    line->SetPositions(pts);  // marks the band stale
    // Asking for the mesh is what gets the stale band rebuilt; without this read the loop would
    // time only the handing over of positions.
    benchmark::DoNotOptimize(line->WorldMesh().vertices.data());
  }
  state.SetComplexityN(state.range(0));
}
// Runs 16, 64, 256, 1024 and 4096 points and fits the times to a straight line.
BENCHMARK(BM_LineBand)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

void BM_OffscreenFrame(benchmark::State& state) {
  ink::Engine engine;
  ink::GameObject* cam = engine.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.SetPosition({0, 0, -10});
  cam->AddComponent<ink::Camera>();
  auto& render = engine.Service<ink::RenderService>();
  render.SetBackend(ink::OffscreenBackend::Create());
  auto sprite = ink::LoadAsset<ink::Sprite>("Art/Samples/Circle");
  for (int i = 0; i < 40; ++i) {
    ink::GameObject* g = engine.CreateObject("Bee");
    const float x = static_cast<float>(i);
    // Forty sprites from x -3 to 2.85, 0.15 apart, so neighbours can overlap.
    g->transform.SetPosition({-3 + 0.15f * x, std::sin(x * 0.5f) * 5, 0});
    g->transform.SetLocalScale({0.4f, 0.4f, 1});
    g->AddComponent<ink::SpriteRenderer>()->sprite = sprite;
  }
  engine.CreateObject("Line")->AddComponent<ink::LineRenderer>()->SetPositions(Wave(500));
  // Only rendering is timed: no engine frame runs, and the line's positions were set once
  // beforehand.
  for (auto _ : state) render.RenderFrame();
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
