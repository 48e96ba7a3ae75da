// Runs the built `inkshield sim` as a player's level check would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/store/prefs.h"

namespace {

namespace fs = std::filesystem;

struct SimRun {
  int exitCode = -1;
  std::string out;
};

// The inkshield executable sits beside this test in the build folder.
std::string Binary() { return (fs::read_symlink("/proc/self/exe").parent_path() / "inkshield").string(); }

SimRun Sim(const std::string& args) {
  SimRun r;
  const std::string cmd = Binary() + " sim " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class SimCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "inkshield is not built";
    dir = fs::temp_directory_path() / ("ink_sim_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream((dir / name).string()) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(SimCommandTest, BadArgumentsAndFilesExitWithTwo) {
  const std::string broken = Write("broken.json", "{\"points\": [[0, 1], [2]]}");
  for (const std::string& args : {std::string(""), std::string("--level x"), std::string("--level -1"),
                                 std::string("--level 0 --seconds -2"), std::string("--level 0 --bogus"),
                                 std::string("--level 0 --stroke ") + (dir / "missing.json").string(),
                                 std::string("--level 0 --stroke ") + broken}) {
    SimRun r = Sim(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
  }
}

TEST_F(SimCommandTest, DescribePrintsTheLayout) {
  SimRun r = Sim("--level 0 --describe --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["level"], 0);
  EXPECT_EQ(j["resource"], "Levels/Level-1");
  EXPECT_GE(j["dogs"].size(), 1u);
  EXPECT_GE(j["hives"].size(), 1u);
  EXPECT_GT(j["lineLimit"].get<float>(), 0.0f);
  ASSERT_EQ(j["view"].size(), 4u);
  EXPECT_NEAR(j["view"][3].get<float>() - j["view"][1].get<float>(), 12.8f, 0.01f);
}

TEST_F(SimCommandTest, NoStrokeMeansNoOutcome) {
  SimRun r = Sim("--level 0 --seconds 3 --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["outcome"], "none");
  EXPECT_EQ(j["stage"], "playing");
  EXPECT_EQ(j["label"], "LEVEL 1");
  EXPECT_FLOAT_EQ(j["fill"].get<float>(), 1.0f);
  EXPECT_EQ(j["frames"], 180);
  EXPECT_EQ(j["coins"], 0);
}

// The proven strokes of the first level, as its author committed them.
TEST_F(SimCommandTest, ProvenStrokesWinAndLoseAndTheWinIsStored) {
  const fs::path strokes = fs::path(INK_ASSETS_DIR) / "levels" / "strokes";
  const fs::path win = strokes / "Level-1.win.json", lose = strokes / "Level-1.lose.json";
  if (!fs::exists(win) || !fs::exists(lose)) GTEST_SKIP() << "no proven strokes for Level-1";

  SimRun lost = Sim("--level 0 --stroke " + lose.string() + " --data-dir " + (dir / "lose").string());
  ASSERT_EQ(lost.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(lost.out)["outcome"], "lose");

  SimRun won = Sim("--level 0 --stroke " + win.string() + " --data-dir " + (dir / "win").string());
  ASSERT_EQ(won.exitCode, 0);
  auto j = nlohmann::json::parse(won.out);
  ASSERT_EQ(j["outcome"], "win");
  const int stars = j["stars"];
  EXPECT_GE(stars, 1);
  EXPECT_EQ(stars, j["fill"].get<float>() >= 0.67f ? 3 : j["fill"].get<float>() >= 0.33f ? 2 : 1);
  EXPECT_EQ(j["coins"], stars == 3 ? 5 : stars == 2 ? 3 : 1);

  ink::SqliteStore store((dir / "win" / "prefs.db").string());
  EXPECT_EQ(store.GetInt("level_0", -1), stars);
  EXPECT_EQ(store.GetInt("level_1", -1), 0);
  EXPECT_EQ(store.GetInt("pass_level", -1), 1);
  EXPECT_EQ(store.GetInt("current_level", -1), 0);
  EXPECT_EQ(store.GetInt("game_coin", -1), j["coins"].get<int>());
}

}  // namespace
