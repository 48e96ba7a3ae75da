// Proving one level: its stored strokes (the win also shifted a little), careless
// dashes, the simple family, a refining search where needed, and the robustness of the
// best winning stroke, each try a fresh headless play that ends as soon as its outcome
// is decided.
//
// In-process use (a tool such as the level editor): VerifyLevel proves a campaign
// template or a template file, or the text of one being edited, on the calling thread,
// reporting after every try and stopping when asked:
//
//   std::atomic<bool> stop = false;
//   app::VerifyControl control{[&](const app::VerifyProgress& p) { Bar(p.tries, p.planned, p.phase); }, &stop};
//   app::LevelReport r = app::VerifyLevel(app::VerifyTarget::File("MyLevels/Bridge.json", text), {}, control);
//
// Every try is a throwaway game in an engine of its own, with the caller's managers and
// store put aside (GameAside), so a game running in the same process is left as it was.
// A report stopped by `cancel` has the error "cancelled". The caller prepares the process
// once as the headless commands do (PrepareHeadlessRun); results are the same as
// `inkshield verify --file` gives.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "vocabulary/LevelSource.h"

namespace app {

class HudWatch;

// One template to prove: a campaign template by its number, or a template file (or the
// text of one, as if read from that file). Its stored strokes sit in "strokes/" beside
// it, named after it: assets/levels/strokes/Level-7.win.json, MyLevels/strokes/Bridge.win.json.
struct VerifyTarget {
  LevelSource source;
  std::string text;  // the template in place of its file's text; empty: the file is read
  int number = 0;    // Level-N; 0 for a file

  static VerifyTarget Campaign(int number) { return {LevelSource::Campaign(number - 1), "", number}; }
  static VerifyTarget File(const std::string& path, std::string text = "") {
    return {LevelSource::File(path), std::move(text), 0};
  }
  // The stored stroke of `kind` ("win", "lose", "sloppy").
  std::string StrokeFile(const std::string& kind) const;
};

// How far a proof under way has come.
struct VerifyProgress {
  int tries = 0;      // plays so far
  int planned = 0;    // the plays it expects in all, as far as it can tell yet (a search adds some)
  const char* phase;  // "stored strokes", "careless dashes", "simple family", "search", "robustness",
                      // "sloppy drafts"
};

struct VerifyControl {
  std::function<void(const VerifyProgress&)> progress;  // after every try
  const std::atomic<bool>* cancel = nullptr;            // once set, no further try is played
};

struct VerifySettings {
  // Search for a cheaper winning stroke even when one is known (for writing strokes back).
  bool refine = false;
  int searchBudget = 48;  // tries of the search for a first win
  int refineBudget = 24;  // tries of the search for less ink
  int variations = 20;    // small changes of the best stroke that measure its robustness
  // Where the level has no stored sloppy stroke that wins with fewer stars than its clean
  // one, play hasty drafts of the clean one and keep the first that does.
  bool draftSloppy = false;
};

struct LevelReport {
  int number = 0;     // template number: Level-N; 0 for a file
  std::string file;   // the template file, for a file
  std::string error;  // the level could not be played at all
  bool stalled = false;  // ... because a frame of it went over the watchdog's limit

  // "Level-N", or the file's name.
  std::string Name() const;

  bool winnable = false;
  std::string winBy;  // which candidate: "stored", "arch 1.15 dog 1", "search"...
  Stroke win;
  int stars = 0;
  float ink = 0;
  float fill = 0;

  bool losable = false;
  std::string loseBy;
  Stroke lose;

  // The stored sloppy stroke (the right idea, drawn wastefully), when the level has one:
  // it should win with fewer stars than the clean solution.
  bool hasSloppy = false;
  GameStage sloppyStage = GameStage::idle;
  int sloppyStars = 0;
  // A hasty draft that does the sloppy stroke's job, when one was asked for and found.
  bool sloppyDrafted = false;
  Stroke sloppy;

  // Level objects that reach into the HUD-safe region ("Hive enters the TopBar").
  std::vector<std::string> hudIntrusions;

  // What the designer should know: a stored stroke that no longer does its job, a
  // stroke file that cannot be read.
  std::vector<std::string> warnings;

  int familySize = 0;
  int familyWins = 0;
  // The members that win, with their stars ("arch 0.85 dog 1: 3"): what a designer
  // reshapes the level against.
  std::vector<std::string> familyWinners;
  bool simple3Star = false;  // a member of the simple family wins with three stars
  int dashes = 0;            // careless dashes tried
  int dashWins = 0;          // careless dashes that win: none should
  std::string dashWinBy;     // the first of them
  int shifts = 0;            // shifted copies of the stored win tried (none without one)
  int shiftWins = 0;
  double robustness = 0;  // share of the variations of the best stroke that still win
  int tries = 0;          // plays in all
  double seconds = 0;     // wall-clock time spent on the level

  double EasyShare() const { return familySize ? static_cast<double>(familyWins) / familySize : 0; }
  bool SimpleWins() const { return familyWins > 0; }
  bool CarelessWins() const { return dashWins > 0; }
  bool HudSafe() const { return hudIntrusions.empty(); }
  bool Proven() const { return error.empty() && winnable && losable; }
};

// The game time every try is played for, as `sim` plays a stroke by default.
constexpr double kTrySeconds = 16;

// The stored win stroke is also played shifted by each of these along x and along y
// (world units): a fair level's solution survives most of them.
constexpr float kShifts[] = {-0.2f, -0.1f, 0.1f, 0.2f};

// One play of `stroke` on the target as every try of the bot is played: a throwaway game
// with an empty in-memory store, ended once the outcome is decided. A level that cannot
// be loaded, or a stroke that leaves it through a control, plays as idle. With `hud`, the
// watch looks at every frame of the play.
PlayResult PlayTry(const VerifyTarget& target, const Stroke& stroke, HudWatch* hud = nullptr);
// The same on the campaign level at 0-based `index`.
PlayResult PlayTry(int index, const Stroke& stroke);

LevelReport VerifyLevel(const VerifyTarget& target, const VerifySettings& settings, const VerifyControl& control = {});
inline LevelReport VerifyLevel(int number, const VerifySettings& settings) {
  return VerifyLevel(VerifyTarget::Campaign(number), settings);
}

// The report as JSON, and back (the parallel workers send their reports this way).
nlohmann::json ReportToJson(const LevelReport& r);
LevelReport ReportFromJson(const nlohmann::json& j);

}  // namespace app
