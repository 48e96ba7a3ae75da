/*
 * Turns the reports of a verify run into a text table, a JSON document and a one-line progress
 * bar. PrintTable and WriteJsonReport both take their block figures from Blocks and their HUD list
 * from HudOffenders, so the two outputs start from the same numbers. The table also asks Shortfall
 * why a level is not proven. The reports are only read, and ProgressBar stands apart with just its
 * stream and its total.
 */
#include "app/verify/verify_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/file_access.h"

namespace app {

namespace {

// The capitals make a missing win or loss stand out in the table; the simple and 3star columns
// spell their own lower-case no.
const char* YesNo(bool b) { return b ? "yes" : "NO"; }

}  // namespace

// The error outranks the flags, and the double failure has to be tested before the single ones, or
// it would read as just "not winnable". A level both winnable and losable gives an empty string.
std::string Shortfall(const LevelReport& r) {
  if (!r.error.empty()) return r.error;
  if (!r.winnable && !r.losable) return "neither winnable nor losable";
  if (!r.winnable) return "not winnable";
  if (!r.losable) return "not losable";
  return "";
}

std::vector<BlockSummary> Blocks(const std::vector<LevelReport>& reports) {
  std::vector<BlockSummary> blocks;
  for (const LevelReport& r : reports) {
    // Numbers are one-based. Without this test a number of 0 would land in block 1-30, because -1
    // / 30 truncates to 0. A level with an error would drag down the block's averages.
    if (r.number < 1 || !r.error.empty()) continue;
    // Integer division finds the block: level 30 gives 29 / 30 = 0, so first is 1; level 31 gives
    // 30 / 30 = 1, so first is 31.
    const int first = (r.number - 1) / kLevelsPerBlock * kLevelsPerBlock + 1;
    auto b = std::find_if(blocks.begin(), blocks.end(), [&](const BlockSummary& s) { return s.first == first; });
    // insert returns an iterator to the new element, so b is valid even if the vector reallocates.
    // The counts not given here start at 0.
    if (b == blocks.end()) b = blocks.insert(blocks.end(), BlockSummary{first, first + kLevelsPerBlock - 1});
    ++b->levels;
    b->simpleWins += r.SimpleWins();
    b->simple3Star += r.simple3Star;
    b->carelessWins += r.CarelessWins();
    // Holds a sum until the division after the loop makes it a mean.
    b->easyShare += r.EasyShare();
  }
  // A block is created only when a level is about to be counted in it, so the divisor is at least
  // 1.
  for (BlockSummary& b : blocks) b.easyShare /= b.levels;
  // Blocks were added in the order they were first met, which depends on the order of the reports.
  std::sort(blocks.begin(), blocks.end(), [](const BlockSummary& a, const BlockSummary& b) { return a.first < b.first; });
  return blocks;
}

std::vector<int> HudOffenders(const std::vector<LevelReport>& reports) {
  std::vector<int> out;
  for (const LevelReport& r : reports)
    if (!r.HudSafe()) out.push_back(r.number);
  return out;
}

void PrintTable(std::FILE* out, const std::vector<LevelReport>& reports) {
  std::fprintf(out, "%-9s %-4s %5s %6s %-4s %5s %-6s %-5s %-8s %6s %6s %-6s %-5s %5s %7s  %s\n", "level", "win",
               "stars", "ink", "lose", "easy", "simple", "3star", "careless", "robust", "shifts", "sloppy", "hud", "tries",
               "seconds", "best stroke");
  // Points into reports, so it must not outlive the caller's vector.
  std::vector<const LevelReport*> unproven;
  for (const LevelReport& r : reports) {
    const std::string name = "Level-" + std::to_string(r.number);
    if (!r.error.empty()) {
      std::fprintf(out, "%-9s %s\n", name.c_str(), r.error.c_str());
    } else {
      const std::string shifts = r.shifts ? std::to_string(r.shiftWins) + "/" + std::to_string(r.shifts) : "-";
      // These stay "-" unless the level is winnable, since there is then no winning stroke to
      // measure.
      char stars[8] = "-", ink[16] = "-", robust[16] = "-";
      if (r.winnable) {
        std::snprintf(stars, sizeof stars, "%d", r.stars);
        std::snprintf(ink, sizeof ink, "%.2f", r.ink);
        std::snprintf(robust, sizeof robust, "%.0f%%", r.robustness * 100);
      }
      // The sloppy stroke's stars when it wins ("2*"), else what became of it.
      const std::string sloppy = !r.hasSloppy                        ? "-"
                                 : r.sloppyStage == GameStage::win  ? std::to_string(r.sloppyStars) + "*"
                                 : r.sloppyStage == GameStage::lose ? "LOSES"
                                                                    : "NONE";
      // Keep the widths in step with the header above: the share's %4.0f plus its percent sign
      // fills the five columns under "easy".
      std::fprintf(out, "%-9s %-4s %5s %6s %-4s %4.0f%% %-6s %-5s %-8s %6s %6s %-6s %-5s %5d %7.2f  %s\n",
                   name.c_str(), YesNo(r.winnable), stars, ink, YesNo(r.losable), r.EasyShare() * 100,
                   r.SimpleWins() ? "yes" : "no", r.simple3Star ? "yes" : "no", r.CarelessWins() ? "WINS" : "loses",
                   robust, shifts.c_str(), sloppy.c_str(), r.HudSafe() ? "safe" : "ENTERS", r.tries, r.seconds,
                   r.winnable ? r.winBy.c_str() : "");
    }
    if (!r.Proven()) unproven.push_back(&r);
  }
  const std::vector<BlockSummary> blocks = Blocks(reports);
  // With no playable numbered level there are no blocks, and the heading is left out as well.
  if (!blocks.empty())
    std::fprintf(out, "\n%-9s %6s %11s %14s %9s %13s\n", "block", "levels", "simple wins", "simple 3star",
                 "mean easy", "careless wins");
  for (const BlockSummary& b : blocks) {
    const std::string range = std::to_string(b.first) + "-" + std::to_string(b.last);
    // A double, so that the shares below are not cut to 0 by integer division: 7 wins in 30 levels
    // print as 23%.
    const double n = b.levels;
    std::fprintf(out, "%-9s %6d %10.0f%% %13.0f%% %8.1f%% %13d\n", range.c_str(), b.levels, b.simpleWins / n * 100,
                 b.simple3Star / n * 100, b.easyShare * 100, b.carelessWins);
  }
  for (const LevelReport& r : reports)
    for (const std::string& w : r.warnings) std::fprintf(out, "warning: Level-%d: %s\n", r.number, w.c_str());
  const std::vector<int> hud = HudOffenders(reports);
  for (const LevelReport& r : reports)
    for (const std::string& line : r.hudIntrusions) std::fprintf(out, "hud: Level-%d: %s\n", r.number, line.c_str());
  std::fprintf(out, "%zu of %zu levels reach into the HUD-safe region\n", hud.size(), reports.size());
  std::fprintf(out, "proven %zu of %zu levels\n", reports.size() - unproven.size(), reports.size());
  for (const LevelReport* r : unproven)
    std::fprintf(out, "not proven: Level-%d (%s)\n", r->number, Shortfall(*r).c_str());
}

std::optional<std::string> WriteJsonReport(const std::string& path, const std::vector<LevelReport>& reports) {
  // Explicit arrays, so that an empty run writes [] and not null.
  nlohmann::json levels = nlohmann::json::array(), notProven = nlohmann::json::array();
  for (const LevelReport& r : reports) {
    levels.push_back(ReportToJson(r));
    if (!r.Proven()) notProven.push_back(r.number);
  }
  nlohmann::json blocks = nlohmann::json::array();
  for (const BlockSummary& b : Blocks(reports)) {
    const double n = b.levels;
    // nlohmann::json reads a brace list as an object only if each item is a pair that starts with
    // a string, so a new entry must keep that shape. The shares stay fractions here, where the
    // table prints percentages.
    blocks.push_back({{"first", b.first},
                      {"last", b.last},
                      {"levels", b.levels},
                      {"simple_wins", RoundForReport(static_cast<float>(b.simpleWins / n))},
                      {"simple_3star", RoundForReport(static_cast<float>(b.simple3Star / n))},
                      {"easyShare", RoundForReport(static_cast<float>(b.easyShare))},
                      {"careless_wins", b.carelessWins}});
  }
  const nlohmann::json doc{{"levels", levels},
                           {"blocks", blocks},
                           {"hudOffending", HudOffenders(reports)},
                           {"proven", reports.size() - notProven.size()},
                           {"notProven", notProven}};
  std::string why;
  if (!ink::FileAccess::Replace(path, doc.dump(1) + "\n", why)) return "cannot write \"" + path + "\" (" + why + ")";
  return std::nullopt;
}

ProgressBar::ProgressBar(std::FILE* out, size_t total) : out_(out), total_(total) {}

// A null stream or a total of 0 turns the bar off, which also keeps the division below from
// dividing by zero. done must not exceed the total, because kWidth - filled is unsigned and would
// wrap.
void ProgressBar::Show(size_t done, int lastLevel) {
  if (!out_ || total_ == 0) return;
  constexpr size_t kWidth = 30;
  // Multiplies before dividing, or the bar would stay empty until the end: 15 of 60 gives 450 / 60
  // = 7 marks.
  const size_t filled = done * kWidth / total_;
  std::fprintf(out_, "\r[%s%s] %zu/%zu  Level-%d ", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), done, total_, lastLevel);
  // The line has no newline, so a buffered stream could hold it back without this.
  std::fflush(out_);
}

void ProgressBar::Clear() {
  if (!out_ || total_ == 0) return;
  std::fprintf(out_, "\r%60s\r", "");
  std::fflush(out_);
}

}  // namespace app
