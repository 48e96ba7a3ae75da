// The game window: `inkshield [--level N] [--data-dir DIR] [--offline|--online] [--ads KEY=VALUE]`.
// Opens the loading scene, then the home screen; with --level it goes straight into
// level N (0-based index).
#include <memory>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/command_options.h"
#include "vocabulary/GameScenes.h"
#include "vocabulary/LevelResource.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/platform/data_path.h"
#include "engine/platform/display.h"
#include "engine/platform/reachability.h"
#include "engine/platform/runner.h"
#include "engine/platform/worker_threads.h"
#include "engine/render/window_warm_up.h"
#include "engine/store/prefs.h"
#include "screens/UINavigation.h"

namespace {

struct GameOptions {
  int level = -1;
  std::string dataDir;
  bool offline = false;
  bool online = false;
  std::vector<std::string> ads;
};

int RunGame(const GameOptions& o) {
  if (auto why = ink::Platform::WhyNoWindow()) return app::Refuse("", *why);
  const ink::WindowWarmUp warmUp;
  if (!o.dataDir.empty())
    if (auto error = app::UseDataFolder(o.dataDir)) return app::Refuse("", *error);
  app::LogToDataFolder();
  if (o.offline || o.online) ink::Platform::SetReachabilityOverride(o.online);
  app::ApplyAds(o.ads);

  ink::Prefs::Open(ink::Platform::DataFile("prefs.db"));
  // The window plays sound: presets are made on workers as they load, so the home
  // screen's music does not hold up the frame it starts in.
  ink::AudioClip::SynthesiseAhead(ink::Platform::kWorkerThreads);
  // On the heap: in a browser the window's loop outlives this call.
  auto owned = std::make_unique<ink::Engine>();
  ink::Engine& engine = *owned;
  if (o.level >= 0 && !ink::Resources::Load(LevelResourcePath(o.level)))
    return app::Refuse("", "level " + std::to_string(o.level) + " (" + LevelResourcePath(o.level) +
                               ") cannot be loaded");
  // A level asked for opens at once; otherwise the loading screen leads to the home screen.
  if (!(o.level >= 0 ? LoadGameScene(engine) : LoadLoadingScene(engine)))
    return app::Refuse("", "the game scene cannot be loaded");
  if (o.level >= 0) {
    // Starts set the home screen up first; the level opens over it on the first frame.
    engine.Frame();
    if (auto* nav = UINavigation::Instance.get()) nav->StartLevel(o.level);
  }
  if (ink::RunWindow(engine) != 0) return app::Refuse("", "the game window cannot be opened");
  return 0;
}

app::CommandRun DefineGame(CLI::App& top) {
  auto o = std::make_shared<GameOptions>();
  app::AddLevelOption(top, o->level, "go straight into level N (0-based: 0 is the first level)");
  app::AddDataDirOption(top, o->dataDir);
  CLI::Option* offline = top.add_flag("--offline", o->offline, "answer every reachability check with no network");
  top.add_flag("--online", o->online, "answer every reachability check with a network")->excludes(offline);
  app::AddAdsOption(top, o->ads);
  return [o] { return RunGame(*o); };
}

}  // namespace

INK_APP_DEFAULT_COMMAND(DefineGame)
