// Sound synthesis costs: a window run synthesises each preset the first time it plays,
// so the game's whole set must stay well under a second; the music loops are the bulk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"

namespace {

std::vector<std::string> SoundPaths() {
  std::vector<std::string> paths;
  for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(ink::Resources::AssetsRoot()) / "sounds"))
    if (e.path().extension() == ".json") paths.push_back("Sounds/" + e.path().stem().string());
  return paths;
}

void BM_SynthesiseEveryPreset(benchmark::State& state) {
  std::vector<std::string> paths = SoundPaths();
  for (auto _ : state)
    for (const std::string& p : paths) benchmark::DoNotOptimize(ink::AudioClip::LoadAsset(p)->samples().data());
  state.counters["presets"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_SynthesiseEveryPreset)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ink::AudioClip::LoadAsset("Sounds/HomeMusic")->samples().data());
}
BENCHMARK(BM_SynthesiseMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
