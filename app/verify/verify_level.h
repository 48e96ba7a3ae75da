// Proving one level: its stored strokes (the win also shifted a little), careless
// dashes, the simple family, a refining search where needed, and the robustness of the
// best winning stroke, each try a fresh headless play that ends as soon as its outcome
// is decided.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/level_run.h"

namespace app {

struct VerifySettings {
  // Search for a cheaper winning stroke even when one is known (for writing strokes back).
  bool refine = false;
  int searchBudget = 48;  // tries of the search for a first win
  int refineBudget = 24;  // tries of the search for less ink
  int variations = 20;    // small changes of the best stroke that measure its robustness
};

struct LevelReport {
  int number = 0;     // template number: Level-N
  std::string error;  // the level could not be played at all
  bool stalled = false;  // ... because a frame of it went over the watchdog's limit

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

  // Level objects that reach into the HUD-safe region ("Hive enters the TopBar").
  std::vector<std::string> hudIntrusions;

  // What the designer should know: a stored stroke that no longer does its job, a
  // stroke file that cannot be read.
  std::vector<std::string> warnings;

  int familySize = 0;
  int familyWins = 0;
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

// One play of `stroke` on the level at 0-based `index` as every try of the bot is played:
// a fresh engine, an empty in-memory store, ended once the outcome is decided. A level
// that cannot be loaded, or a stroke that leaves it through a control, plays as idle.
PlayResult PlayTry(int index, const Stroke& stroke);

LevelReport VerifyLevel(int number, const VerifySettings& settings);

// The report as JSON, and back (the parallel workers send their reports this way).
nlohmann::json ReportToJson(const LevelReport& r);
LevelReport ReportFromJson(const nlohmann::json& j);

}  // namespace app
