// The level grid: opening a page (the frame the player waits for) and drawing one level
// preview, from nothing and from the data folder's cached picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "vocabulary/Data.h"
#include "vocabulary/GameScenes.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/platform/headless.h"
#include "engine/store/prefs.h"
#include "screens/LevelPreviews.h"
#include "screens/LevelSelect.h"
#include "screens/UINavigation.h"

namespace {

namespace fs = std::filesystem;

// A data folder of the benchmark's own, emptied of pictures when asked.
struct PreviewFolder {
  fs::path dir = fs::temp_directory_path() / "inkshield-grid-bench";
  PreviewFolder() {
    fs::create_directories(dir);
    ink::Platform::SetDataPath(dir.string());
  }
  ~PreviewFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Forget() {
    LevelPreviews::Clear();
    std::error_code ec;
    fs::remove_all(dir / "LevelPreviews", ec);
  }
};

void BM_DrawLevelPreview(benchmark::State& state) {
  ink::Log::SetQuiet(true);
  ink::AudioService::SetSilent(true);
  PreviewFolder folder;
  const bool cached = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cached)
      LevelPreviews::Clear();  // read back from the file
    else
      folder.Forget();
    state.ResumeTiming();
    benchmark::DoNotOptimize(LevelPreviews::Make(LevelSource::Campaign(5)));
  }
  state.SetLabel(cached ? "read from the data folder" : "drawn");
}
BENCHMARK(BM_DrawLevelPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame that opens a page of eight unlocked levels: previews at hand are shown,
// the rest are drawn one a frame afterwards.
void BM_OpenGridPage(benchmark::State& state) {
  ink::Log::SetQuiet(true);
  ink::AudioService::SetSilent(true);
  ink::Platform::SetHeadless(true);
  PreviewFolder folder;
  ink::Prefs::UseMemory();
  for (int i = 0; i < 8; ++i) ink::Prefs::SetInt(Data::LevelKey(i), 1);
  ink::Engine engine;
  LoadGameScene(engine);
  engine.Frame();
  UINavigation* nav = UINavigation::Instance.get();
  for (auto _ : state) {
    state.PauseTiming();
    nav->selectLevelPanel->SetActive(false);
    folder.Forget();
    state.ResumeTiming();
    nav->selectLevelPanel->SetActive(true);
    engine.Frame();
  }
}
BENCHMARK(BM_OpenGridPage)->Unit(benchmark::kMillisecond);

}  // namespace
