// The game window: `inkshield [--level N] [--data-dir DIR] [--offline|--online] [--ads KEY=VALUE]`.
// Opens the game scene; with --level it goes straight into level N (0-based index).
#include <cstdio>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/whole_argument_number.h"
#include "core/GameScenes.h"
#include "core/LevelResource.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/platform/data_path.h"
#include "engine/platform/reachability.h"
#include "engine/platform/runner.h"
#include "engine/services/ad_simulation_settings.h"
#include "engine/store/prefs.h"
#include "screens/UINavigation.h"

namespace {

constexpr const char* kUsage = "usage: inkshield [--level N] [--data-dir DIR] [--offline|--online] [--ads KEY=VALUE]\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "inkshield: %s\n%s", message.c_str(), kUsage);
  return 2;
}

int RunGame(const std::vector<std::string>& args) {
  int level = -1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--level" && i + 1 < args.size()) {
      if (!app::ParseWholeArgument(args[++i], level) || level < 0)
        return Fail("--level needs a level index of 0 or more");
    } else if (a == "--data-dir" && i + 1 < args.size()) {
      ink::Platform::SetDataPath(args[++i]);
    } else if (a == "--offline" || a == "--online") {
      ink::Platform::SetReachabilityOverride(a == "--online");
    } else if (a == "--ads" && i + 1 < args.size()) {
      if (!ink::services::ApplyAdsOptions({args[++i]})) return Fail("--ads needs KEY=VALUE with a known key");
    } else {
      return Fail("unknown argument \"" + a + "\"");
    }
  }

  ink::Prefs::Open(ink::Platform::DataFile("prefs.db"));
  ink::Engine engine;
  if (level >= 0 && !ink::Resources::Load(LevelResourcePath(level)))
    return Fail("level " + std::to_string(level) + " (" + LevelResourcePath(level) + ") cannot be loaded");
  if (!LoadGameScene(engine)) return Fail("the game scene cannot be loaded");
  if (level >= 0) {
    // Starts set the home screen up first; the level opens over it on the first frame.
    engine.Frame();
    if (auto* nav = UINavigation::Instance.get()) nav->StartLevel(level);
  }
  return ink::RunWindow(engine);
}

[[maybe_unused]] const bool kRegistered = [] {
  app::SetDefaultCommand(RunGame);
  return true;
}();

}  // namespace
