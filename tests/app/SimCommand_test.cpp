// Runs the built `inkshield sim` as a player's level check would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "engine/store/prefs.h"
#include "inkshield_process.h"
#include "support/StrokeFiles.h"
#include "support/TempFolder.h"
#include "vocabulary/LevelResource.h"

namespace {

namespace fs = std::filesystem;

CommandRun Sim(const std::string& args) { return RunInkshield("sim " + args); }

using SimCommandTest = InkshieldProcessTest;

TEST_F(SimCommandTest, BadArgumentsAndFilesExitWithTwo) {
  // Valid JSON whose second point has one coordinate, so the refusal comes from reading the
  // stroke, not from parsing the text.
  const std::string broken = Write("broken.json", "{\"points\": [[0, 1], [2]]}");
  for (const std::string& args : {std::string(""), std::string("--level x"), std::string("--level -1"),
                                 std::string("--level 0 --seconds -2"), std::string("--level 0 --bogus"),
                                 std::string("--level 0 --stroke ") + (dir / "missing.json").string(),
                                 std::string("--level 0 --stroke ") + broken,
                                 std::string("--file ") + (dir / "missing.json").string(),
                                 std::string("--level 0 --file ") + broken}) {
    CommandRun r = Sim(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
  }
}

// stderr alone, stdout dropped.
CommandRun SimErrors(const std::string& args) {
  // The order of the redirections matters: stderr is first pointed at the captured stdout, then
  // stdout alone is dropped. Swapped, both would go to /dev/null and r.out would be empty.
  return RunCommand(InkshieldBinary() + " sim " + args + " 2>&1 >/dev/null");
}

TEST_F(SimCommandTest, HostileFilesAreRefusedWithAMessageThatSaysWhy) {
  const std::string empty = Write("empty.json", "");
  // A hundred thousand open brackets could exhaust the stack of a parser that recurses per level,
  // so the depth has to be refused before that.
  const std::string deep = Write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
  struct Case {
    std::string args;
    const char* message;
  } cases[] = {
      {"--level 0 --stroke /dev/zero", "is a device, not a regular file"},
      {"--level 0 --stroke " + empty, "is empty"},
      {"--level 0 --stroke " + deep, "nests deeper than"},
  };
  // /dev/zero never ends, so a reader that did not check the file's kind first would hang here
  // instead of failing.
  for (const Case& c : cases) {
    CommandRun r = SimErrors(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " said " << r.out;
  }
}

// Every file the game keeps in its data folder, as a FIFO (which would hold any open of
// it for ever) and as a link to a file outside: the run ends on time, names what it
// found, and writes nothing outside the folder.
TEST_F(SimCommandTest, FIFOsAndLinksInTheDataFolderNeitherHangTheRunNorReachOutsideIt) {
  const char* names[] = {"prefs.db",        "prefs.db-journal",          "ads.json",      "remote_config.json",
                         "remote_config_active.json", "settings.json", "attribution_id", "inkshield.log",
                         "analytics.jsonl", "attribution.jsonl"};
  const std::string stroke = (std::filesystem::path(INK_ASSETS_DIR) / "levels/strokes/Level-1.win.json").string();
  for (const bool fifo : {true, false}) {
    for (const char* name : names) {
      SCOPED_TRACE(std::string(fifo ? "a FIFO as " : "a link as ") + name);
      TempFolder data("ink_sim_data"), outside("ink_sim_outside");
      const std::string entry = (data.path() / name).string(), target = (outside.path() / "target").string();
      std::ofstream(target) << "outside";
      if (fifo)
        ASSERT_EQ(mkfifo(entry.c_str(), 0644), 0);
      else
        fs::create_symlink(target, entry);
      // timeout ends a run held by a FIFO after 20 seconds with a nonzero code, so a hang shows up
      // as a failed exit check below.
      const CommandRun r = RunCommand("timeout 20 " + InkshieldBinary() + " sim --level 0 --stroke " + stroke +
                                      " --data-dir " + data.str() + " 2>&1 >/dev/null");
      EXPECT_EQ(r.exitCode, 0) << r.out;
      std::ifstream logFile((data.path() / "inkshield.log").string());
      // The notice may reach stderr or the log, so both are searched for the entry's full path.
      const std::string said = r.out + std::string(std::istreambuf_iterator<char>(logFile), {});
      EXPECT_NE(said.find(entry + " is a"), std::string::npos) << said;
      std::ifstream kept(target);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "outside");
      // The content check would miss a new file made beside the target, such as a journal; the
      // count of one catches it.
      EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
    }
  }
}

// sim keeps stderr quiet, yet a store moved aside is news the player must get.
TEST_F(SimCommandTest, ABrokenStoreIsReportedOnStderr) {
  // Three thousand Zs carry no SQLite header, so the file cannot be opened as a database; the run
  // must still exit with 0.
  Write("prefs.db", std::string(3000, 'Z'));
  CommandRun r = SimErrors("--level 0 --seconds 0 --data-dir " + dir.string());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("started a fresh store"), std::string::npos) << r.out;
}

// The soak: repeated plays in one process still print one result, and the memory line.
TEST_F(SimCommandTest, RepeatPlaysAgainAndReportsThePeakMemory) {
  const fs::path win = fs::path(INK_ASSETS_DIR) / "levels" / "strokes" / "Level-1.win.json";
  CommandRun r = RunCommand(InkshieldBinary() + " sim --level 0 --repeat 3 --stroke " + win.string() +
                            " --data-dir " + dir.string() + " 2>&1");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("sim: 3 plays; peak memory "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"outcome\":\"win\""), std::string::npos) << r.out;
  // A three-star win pays 5 coins, so 3 plays leave 15. A total of 5 would mean the plays did not
  // build on each other's stored coins.
  EXPECT_EQ(ink::SqliteStore((dir / "prefs.db").string()).GetInt("game_coin"), 15) << "three wins, each kept";
}

TEST_F(SimCommandTest, DescribePrintsTheLayout) {
  CommandRun r = Sim("--level 0 --describe --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["level"], 0);
  // Level indices start at 0 and resource names at 1, so index 0 is Level-1; tests below subtract
  // one from a file's number for the same reason.
  EXPECT_EQ(j["resource"], "Levels/Level-1");
  EXPECT_GE(j["dogs"].size(), 1u);
  EXPECT_GE(j["hives"].size(), 1u);
  EXPECT_GT(j["lineLimit"].get<float>(), 0.0f);
  ASSERT_EQ(j["view"].size(), 4u);
  EXPECT_NEAR(j["view"][3].get<float>() - j["view"][1].get<float>(), 12.8f, 0.01f);
}

TEST_F(SimCommandTest, NoStrokeMeansNoOutcome) {
  CommandRun r = Sim("--level 0 --seconds 3 --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["outcome"], "none");
  EXPECT_EQ(j["stage"], "playing");
  EXPECT_EQ(j["label"], "LEVEL 1");
  EXPECT_FLOAT_EQ(j["fill"].get<float>(), 1.0f);
  // 3 seconds at 60 frames a second make 180 frames; with no stroke drawn no ink is used, which is
  // why fill is still 1.
  EXPECT_EQ(j["frames"], 180);
  EXPECT_EQ(j["coins"], 0);
}

// Every level's proven strokes, as their author committed them, still decide the level;
// a sloppy one wins with fewer stars than the clean one past the school.
TEST_F(SimCommandTest, ProvenStrokesStillWinAndLoseTheirLevels) {
  const std::vector<StrokeFile> files = CampaignStrokeFiles();
  if (files.empty()) GTEST_SKIP() << "no proven strokes";
  StrokeStars stars;
  for (const StrokeFile& f : files) {
    const std::string name = f.path.filename().string();
    // Each file plays in a data folder of its own, named after it, so coins and progress stored by
    // one play cannot affect the next.
    CommandRun r = Sim("--level " + std::to_string(f.number - 1) + " --stroke " + f.path.string() +
                   " --data-dir " + (dir / name).string());
    ASSERT_EQ(r.exitCode, 0) << name;
    const nlohmann::json played = nlohmann::json::parse(r.out);
    EXPECT_EQ(played["outcome"], f.outcome) << name;
    stars.Record(f, played["stars"].get<int>());
  }
  EXPECT_EQ(stars.SloppyAsGoodAsClean(), std::vector<int>{}) << "sloppy strokes that earn as many stars";
}

// Levels past 150 replay templates: each meets the swarm its template was proven and
// hinted with, so the template's stored win plays out frame for frame the same.
TEST_F(SimCommandTest, ALaterLevelMeetsTheSwarmOfItsTemplate) {
  for (const int later : {178, 187, 273}) {
    const int number = LevelResourceNumber(later);
    const fs::path win = fs::path(INK_ASSETS_DIR) / "levels" / "strokes" / ("Level-" + std::to_string(number) + ".win.json");
    SCOPED_TRACE(later);
    // Plays the template's winning stroke on the given level index and returns what must match.
    // Its check is an EXPECT because an ASSERT returns without a value, which a lambda with a
    // result cannot do. The folder is named after the index, so the two plays share no store.
    auto play = [&](int index) {
      CommandRun r = Sim("--level " + std::to_string(index) + " --stroke " + win.string() + " --data-dir " +
                         (dir / std::to_string(index)).string());
      EXPECT_EQ(r.exitCode, 0);
      nlohmann::json j = nlohmann::json::parse(r.out);
      return std::make_tuple(j["outcome"], j["frames"], j["stars"]);
    };
    const auto own = play(number - 1);
    // Without this, two equal losses would pass the comparison below.
    EXPECT_EQ(std::get<0>(own), "win");
    // Outcome and stars could agree by chance; an equal frame count shows the level was decided at
    // the same step.
    EXPECT_EQ(play(later), own);
  }
}

// A template file (a level being made) plays as the campaign level it copies does.
TEST_F(SimCommandTest, ATemplateFilePlaysLikeTheLevelItCopies) {
  const fs::path levels = fs::path(INK_ASSETS_DIR) / "levels";
  // The new name holds no level number, so the win cannot come from looking the level up by its
  // file name.
  const fs::path copy = dir / "Meadow.json";
  fs::copy_file(levels / "Level-1.json", copy);
  CommandRun r = Sim("--file " + copy.string() + " --stroke " + (levels / "strokes" / "Level-1.win.json").string() +
                     " --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["file"], copy.string());
  EXPECT_FALSE(j.contains("level"));
  EXPECT_EQ(j["outcome"], "win");
  // Well-formed JSON that is no level: it must exit with 2, and the message must name the file.
  CommandRun broken = SimErrors("--file " + Write("broken.json", "{\"name\": 3}"));
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.out.find("broken.json"), std::string::npos) << broken.out;
}

TEST_F(SimCommandTest, AWinEarnsTheStarsOfItsInkAndIsStored) {
  const fs::path win = fs::path(INK_ASSETS_DIR) / "levels" / "strokes" / "Level-1.win.json";
  if (!fs::exists(win)) GTEST_SKIP() << "no proven win for Level-1";
  CommandRun won = Sim("--level 0 --stroke " + win.string() + " --data-dir " + dir.string());
  ASSERT_EQ(won.exitCode, 0);
  auto j = nlohmann::json::parse(won.out);
  ASSERT_EQ(j["outcome"], "win");
  const int stars = j["stars"];
  const float fill = j["fill"];
  // The expected stars come from the run's own fill, the share of ink left, so the test holds for
  // whatever winning stroke is stored. A fill of 0.70 earns 3 stars and 5 coins, 0.50 earns 2 and
  // 3, and 0.20 earns 1 and 1.
  EXPECT_EQ(stars, fill >= 0.67f ? 3 : fill >= 0.33f ? 2 : 1);
  EXPECT_EQ(j["coins"], stars == 3 ? 5 : stars == 2 ? 3 : 1);

  ink::SqliteStore store((dir / "prefs.db").string());
  // The fallback of -1 tells a key that was never written from a stored 0. That matters for
  // level_1 and current_level, both expected as 0: the run must have written the next level's
  // entry with no stars and kept the current level at index 0, while pass_level moved to 1.
  EXPECT_EQ(store.GetInt("level_0", -1), stars);
  EXPECT_EQ(store.GetInt("level_1", -1), 0);
  EXPECT_EQ(store.GetInt("pass_level", -1), 1);
  EXPECT_EQ(store.GetInt("current_level", -1), 0);
  EXPECT_EQ(store.GetInt("game_coin", -1), j["coins"].get<int>());
}

}  // namespace
