// `inkshield verify`: proves level templates winnable and losable by playing them
// headless with a family of simple strokes, the stored strokes and a refining search,
// and reports how easy and how robust each level is.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/command_options.h"
#include "app/headless_run.h"
#include "app/temp_data_dir.h"
#include "app/verify/verify_level.h"
#include "app/verify/verify_report.h"
#include "app/verify/verify_sheet.h"
#include "app/verify/verify_update.h"
#include "app/verify/verify_workers.h"
#include "app/whole_argument_number.h"
#include "engine/store/prefs.h"

namespace app {
namespace {

// Bounds ParseRange and sets the default range. The --levels help spells out 1-150 by hand, so the
// two have to change together.
constexpr int kTemplates = 150;

// first and last are inclusive and ignored when file is set. The parser refuses file together with
// --levels, --update or --sloppy.
struct VerifyOptions {
  int first = 1, last = kTemplates;
  std::string file;  // a template file in place of the campaign's templates
  int jobs = 1;
  std::string json;
  bool update = false;
  bool sloppy = false;
  std::string sheet;
};

int Fail(const std::string& message) { return Refuse("verify", message); }

// "A-B" or "N": template numbers from 1 to kTemplates, A no more than B.
bool ParseRange(const std::string& text, int& first, int& last) {
  // Splits at the first dash: "10-20" gives 10 and 20, while "7" has none and becomes the range 7
  // to 7.
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseWholeArgument(text, first)) return false;
    last = first;
  } else if (!ParseWholeArgument(text.substr(0, dash), first) || !ParseWholeArgument(text.substr(dash + 1), last)) {
    return false;
  }
  // The outputs may already be overwritten when this returns false, so a caller must not use them
  // after a refusal.
  return first >= 1 && first <= last && last <= kTemplates;
}

int RunVerify(const VerifyOptions& o) {
  // Declared first and so destroyed last, on every return path: the folder outlasts the reports
  // and all the writing below.
  TempDataDir data;  // the game's files of every try go there
  if (data.path().empty()) return Fail("cannot make a temporary data folder");
  if (auto error = PrepareHeadlessRun(data.path())) return Fail(*error);
  // Every try starts from an empty store of its own; no store file stays open across the
  // workers' fork.
  ink::Prefs::UseMemory();

  // --update and --sloppy act twice: here they change what VerifyLevel searches for, and after the
  // table they have the results written to the assets.
  VerifySettings settings;
  settings.refine = o.update;
  settings.draftSloppy = o.sloppy;
  std::vector<LevelReport> reports;
  if (!o.file.empty()) {
    // A single file is verified in this process, without workers or a progress bar, so --jobs has
    // no effect on it.
    reports.push_back(VerifyLevel(VerifyTarget::File(o.file), settings));
  } else {
    std::vector<int> levels;
    for (int n = o.first; n <= o.last; ++n) levels.push_back(n);
    // With stderr sent to a file or pipe the bar gets a null stream, which keeps its redrawing out
    // of logs.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    ProgressBar bar(terminal ? stderr : nullptr, levels.size());
    bar.Show(0, o.first);
    // The first callback verifies one level; the second takes each report as it comes in and moves
    // the bar to the number arrived so far.
    reports = VerifyLevels(
        levels, o.jobs, [&](int n) { return VerifyLevel(n, settings); },
        [&](const LevelReport& r, size_t arrived) { bar.Show(arrived, r.number); });
    // Cleared before the table is printed, as both may share one terminal.
    bar.Clear();
  }

  // The table and the requested files come before the exit status is decided, so a run with
  // stalled or unproven levels still leaves its full report.
  PrintTable(stdout, reports);
  if (!o.json.empty())
    if (auto error = WriteJsonReport(o.json, reports)) return Fail(*error);
  if (!o.sheet.empty())
    if (auto error = WriteSheets(o.sheet, reports)) return Fail(*error);
  if (o.update)
    for (const std::string& line : WriteSolutions(reports)) std::printf("%s\n", line.c_str());
  if (o.sloppy)
    for (const std::string& line : WriteSloppyStrokes(reports)) std::printf("%s\n", line.c_str());
  // A pass of its own, ahead of the proof check, so a stall anywhere outranks an unproven level:
  // if level 3 is unproven and level 9 stalled, the run ends with the stall of level 9. Only the
  // first stalled level is named.
  for (const LevelReport& r : reports)
    if (r.stalled) return Fail("Level-" + std::to_string(r.number) + ": " + r.error);
  for (const LevelReport& r : reports)
    if (!r.Proven()) return 1;
  return 0;
}

CommandRun DefineVerify(CLI::App& command) {
  command.footer(
      "Plays each level template headless with its stored strokes, careless dashes and a family of simple strokes, "
      "searches for a winning stroke where none of them wins, and prints a table: winnable (the best winning stroke: "
      "the most stars and the least ink, a robust one rather than a fiddly one), losable, the share of the simple "
      "family that wins, whether any simple stroke wins and with three stars, whether a careless dash wins, the share "
      "of 20 small variations of the best stroke that still win and how many of eight shifts of the stored win still "
      "win; then a summary per block of 30 levels. Exit 0 when every level is proven both ways, 1 otherwise (naming "
      "them), 2 when a frame of a level takes longer than the watchdog allows (naming the level).");
  // Shared by the option callbacks and the returned lambda, because parsing and the run both
  // happen after this function returns.
  auto o = std::make_shared<VerifyOptions>();
  const std::string wants = "wants A-B (or one number) with 1 <= A <= B <= " + std::to_string(kTemplates);
  // The text is parsed twice. The validator runs first and tries it on throwaway numbers, so a bad
  // range such as "5-3" is refused with a message and never reaches `o`; the callback can then
  // ignore ParseRange's result.
  CLI::Option* levels =
      command
      .add_option_function<std::string>(
          "--levels", [o](const std::string& text) { ParseRange(text, o->first, o->last); },
          "the templates Level-A to Level-B (default 1-150)")
      ->type_name("A-B")
      ->check(CLI::Validator(
          [wants](std::string& text) {
            // An empty string tells CLI11 that the value passed; any other text is the error
            // shown.
            int a = 0, b = 0;
            return ParseRange(text, a, b) ? std::string() : wants + ", not \"" + text + "\"";
          },
          ""));
  // excludes works both ways in CLI11, so giving --file and --levels together is an error in
  // either order.
  CLI::Option* file = AddTemplateFileOption(command, o->file,
                                            "prove this template file instead (a level being made); its stored strokes "
                                            "are read from strokes/NAME.win.json, .lose.json and .sloppy.json beside it")
                          ->excludes(levels);
  AddWholeNumber(command, "--jobs", o->jobs, 1, 64, "levels verified side by side, each by a worker process");
  command.add_option("--json", o->json, "write the same report as JSON")->type_name("FILE")->check(NotEmpty("a file"));
  command
      .add_option("--sheet", o->sheet,
                  "draw each level's first frame with its best winning stroke into a contact sheet; one PNG per 30 "
                  "levels: FILE.png, then FILE-2.png, FILE-3.png...")
      ->type_name("FILE.png")
      ->check(NotEmpty("a file"));
  // Excluded with --file because the strokes are stored under a campaign level's number, which a
  // lone template file does not bring.
  command
      .add_flag("--update", o->update,
                "search on for less ink, then write each level's best strokes into "
                "assets/levels/strokes/Level-N.win.json and .lose.json and the winning one into its Hint line "
                "(the campaign's templates only)")
      ->excludes(file);
  command
      .add_flag("--sloppy", o->sloppy,
                "where a level has no sloppy stroke that wins with fewer stars than its clean one, play hasty drafts "
                "of the clean one (a wobbling hand, ends that run on, a second pass back, the shape too big) and "
                "write the first that does into assets/levels/strokes/Level-N.sloppy.json (the campaign's templates "
                "only)")
      ->excludes(file);
  return [o] { return RunVerify(*o); };
}

}  // namespace

INK_APP_COMMAND("verify", "prove level templates winnable and losable, and measure how easy they are", DefineVerify)

}  // namespace app
