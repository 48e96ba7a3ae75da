// `inkshield sim`: plays one level of the game scene headless at 60 frames per second
// and prints the outcome (or, with --describe, the level's layout) as one JSON object.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/command_options.h"
#include "app/level_run.h"
#include "app/temp_data_dir.h"
#include "vocabulary/Data.h"
#include "flow/GameManager.h"
#include "vocabulary/LevelResource.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"

namespace {

using Json = nlohmann::json;

// The defaults hold for options that are not given; level has no usable one, so its option is
// required. storeHitch and repeat add lines on stderr only, which keeps stdout to one JSON object.
struct SimOptions {
  int level = -1;
  std::string strokeFile;
  double seconds = 16;
  std::string dataDir;
  bool describe = false;
  std::string screenshot;
  std::vector<std::string> ads;
  int repeat = 1;
  bool storeHitch = false;
};

// The process's peak resident memory so far (VmHWM), in MiB; 0 when unknown.
double PeakMemoryMiB() {
  // Where /proc does not exist the open fails and the answer is 0, which callers print as it is.
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kib = 0;
  // sscanf returns 1 only on the line that starts with VmHWM and has a number; other lines leave
  // kib alone, so it stays 0 when none matches.
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(f);
  // The kernel counts in kB of 1024 bytes: 51200 kB gives 50.0 MiB.
  return static_cast<double>(kib) / 1024.0;
}

int Fail(const std::string& message) { return app::Refuse("sim", message); }

// Takes the options by value because an empty dataDir is filled in below, and the caller's copy
// should not change.
int RunSim(SimOptions o) {
  // Stays without points when no --stroke is given; the level is then played with nothing drawn.
  app::Stroke stroke;
  if (!o.strokeFile.empty())
    if (auto error = app::LoadStroke(o.strokeFile, stroke)) return Fail(*error);
  std::optional<app::TempDataDir> tempDir;  // outlives the engine below
  // The temporary folder is made only when no --data-dir is given, so a folder the user named is
  // never handed to TempDataDir, which would remove it. An empty path after this means that making
  // one failed.
  if (o.dataDir.empty()) o.dataDir = tempDir.emplace().path();
  if (o.dataDir.empty()) return Fail("cannot make a temporary data folder");
  if (auto error = app::PrepareHeadlessRun(o.dataDir)) return Fail(*error);
  app::ApplyAds(o.ads);
  // A soak: the same play again and again in this process, each on a fresh engine; the
  // last one is reported as usual, and the peak memory after the first and the last.
  double peakAfterFirst = 0;
  // Runs repeat - 1 plays, since the reported one below is the last: with --repeat 3, two here and
  // the third there; with 1, none.
  for (int play = 1; play < o.repeat; ++play) {
    // Local to the pass, so each engine is gone before the next is built and the peak does not
    // count two at once.
    app::HeadlessLevel again(o.level);
    if (!again.error().empty()) return Fail(again.error());
    // Only a stall ends the soak; a lost level is an ordinary result.
    if (const app::PlayResult r = again.Play(stroke, o.seconds, false); !r.stall.empty())
      return Fail("level " + std::to_string(o.level) + " (" + LevelResourcePath(o.level) + "): " + r.stall);
    // The peak never falls within a process, so any rise from this figure to the final one came
    // after the first play.
    if (play == 1) peakAfterFirst = PeakMemoryMiB();
  }
  app::HeadlessLevel level(o.level);
  if (!level.error().empty()) return Fail(level.error());

  // Leaves before this engine plays, so no outcome, screenshot or timing is produced.
  if (o.describe) {
    std::printf("%s\n", level.Describe().dump().c_str());
    return 0;
  }

  const app::PlayResult played = level.Play(stroke, o.seconds, false);
  if (!played.stall.empty())
    return Fail("level " + std::to_string(o.level) + " (" + LevelResourcePath(o.level) + "): " + played.stall);
  if (o.storeHitch) std::fprintf(stderr, "sim: the store took at most %.3f ms of a frame\n", played.longestStoreMs);
  // Has to happen while `level` is alive, as the picture comes from its engine. A failed write
  // returns before the JSON is printed.
  if (!o.screenshot.empty())
    if (auto error = app::WriteScreenshot(level.engine(), o.screenshot)) return Fail(*error);

  const GameStage stage = played.stage;
  // "none" covers every other stage, such as when the seconds ran out before a win or loss;
  // "stage" in the JSON then says which.
  const char* outcome = stage == GameStage::win ? "win" : stage == GameStage::lose ? "lose" : "none";
  // The label may be null; the JSON then carries an empty string, so the key is always present.
  auto* label = level.gameManager().levelCountTxt.get();
  Json result{{"level", o.level},
              {"resource", LevelResourcePath(o.level)},
              {"label", label ? label->text : ""},
              {"outcome", outcome},
              {"stage", app::StageName(stage)},
              {"stars", played.stars},
              {"ink", app::RoundForReport(played.ink)},
              {"fill", app::RoundForReport(played.fill)},
              {"coins", ink::Prefs::GetInt(Data::GAME_COIN, 0)},
              {"frames", played.frames}};
  std::printf("%s\n", result.dump().c_str());
  if (o.repeat > 1)
    std::fprintf(stderr, "sim: %d plays; peak memory %.1f MiB after the first, %.1f MiB after the last\n", o.repeat,
                 peakAfterFirst, PeakMemoryMiB());
  return 0;
}

// The options bind to fields of `o` and are filled in after this function has returned, so they
// live on the heap and the returned lambda shares their ownership until the run.
app::CommandRun DefineSim(CLI::App& command) {
  auto o = std::make_shared<SimOptions>();
  app::AddLevelOption(command, o->level)->required();
  command.add_option("--stroke", o->strokeFile, "a stroke to draw: {\"points\": [[x, y], ...], \"start\": seconds}")
      ->type_name("FILE")
      ->check(app::NotEmpty("a file"));
  app::AddNumber(command, "--seconds", o->seconds, 0, 3600, "seconds of play after the level loads, default 16");
  app::AddDataDirOption(command, o->dataDir)->description("keep the run's files in DIR (default: a temporary folder, removed)");
  command.add_flag("--describe", o->describe, "print the level's layout instead of playing it");
  command.add_option("--screenshot", o->screenshot, "write the last frame as a 720 x 1280 PNG")
      ->type_name("FILE")
      ->check(app::NotEmpty("a file"));
  app::AddAdsOption(command, o->ads);
  app::AddWholeNumber(command, "--repeat", o->repeat, 1, 1000000,
                      "play the level this many times in one process and report the peak memory after the first "
                      "and the last play (a soak; default 1)");
  command.add_flag("--store-hitch", o->storeHitch,
                   "print, on stderr, the most main-thread time the store took in one frame (tools/store_hitch)");
  return [o] { return RunSim(*o); };
}

}  // namespace

INK_APP_COMMAND("sim", "play a level headless and print the outcome as JSON", DefineSim)
