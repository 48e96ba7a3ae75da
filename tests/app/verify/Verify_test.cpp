// Runs the built `inkshield verify` over small fixture levels as a level designer would:
// a plain level it proves both ways, a level without hives that nothing can lose, and a
// template that does not exist.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/inkshield_process.h"
#include "verify_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class VerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(InkshieldBinary())) GTEST_SKIP() << "inkshield is not built";
    fixture.emplace("ink_verify_test");
    dir = fixture->dir();
  }
  CommandRun Inkshield(const std::string& args) const {
    return RunCommand("INKSHIELD_ASSETS='" + fixture->assets().string() + "' '" + InkshieldBinary() + "' " + args +
                      " 2>/dev/null");
  }
  static Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
  }
  std::optional<VerifyFixtureAssets> fixture;
  fs::path dir;
};

TEST_F(VerifyTest, BadArgumentsExitWithTwo) {
  const std::string level = (fixture->assets() / "levels" / "Level-1.json").string();
  for (const std::string& args :
       {std::string("--levels 0-3"), std::string("--levels 5-2"), std::string("--levels 1-151"),
        std::string("--levels x"), std::string("--levels"), std::string("--jobs 0"), std::string("--jobs two"),
        std::string("--json"), std::string("--bogus"), "--file " + (dir / "missing.json").string(),
        "--file " + level + " --levels 1", "--file " + level + " --update"}) {
    const CommandRun r = Inkshield("verify " + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
  }
}

// The same table whatever the number of workers, a JSON report that matches it, and a
// winning stroke that wins again when `sim` replays it in a process of its own.
TEST_F(VerifyTest, ProvesAPlainLevelAndNamesTheOthers) {
  const fs::path report = dir / "report.json";
  const fs::path sheet = dir / "sheet.png";
  // Level-2 has no hive, so its stored careless stroke wins: the designer is told.
  fs::create_directories(fixture->assets() / "levels" / "strokes");
  std::ofstream(fixture->assets() / "levels" / "strokes" / "Level-2.lose.json")
      << R"({"points": [[2, 0], [2.5, 0], [2.5, 0]], "start": 0.5})";
  const CommandRun two =
      Inkshield("verify --levels 1-3 --jobs 2 --json '" + report.string() + "' --sheet '" + sheet.string() + "'");
  EXPECT_EQ(two.exitCode, 1);
  EXPECT_NE(two.out.find("proven 1 of 3 levels"), std::string::npos) << two.out;
  EXPECT_NE(two.out.find("not proven: Level-2 (not losable)"), std::string::npos) << two.out;
  EXPECT_NE(two.out.find("warning: Level-2: the stored lose stroke wins"), std::string::npos) << two.out;
  EXPECT_NE(two.out.find("not proven: Level-3 (no template "), std::string::npos) << two.out;

  // One sheet for the three levels: a row of six tiles, a fifth of the screen each.
  std::ifstream png(sheet, std::ios::binary);
  std::array<unsigned char, 24> header{};
  png.read(reinterpret_cast<char*>(header.data()), header.size());
  ASSERT_TRUE(png) << "no sheet";
  auto bigEndian = [&](size_t at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(bigEndian(16), 6 * (720 / 5 + 4) + 4);
  EXPECT_EQ(bigEndian(20), 1280 / 5 + 16 + 4 + 4);
  EXPECT_FALSE(fs::exists(dir / "sheet-2.png"));

  const Json j = ReadJson(report);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["notProven"], Json::array({2, 3}));
  const Json& level1 = j["levels"][0];
  EXPECT_EQ(level1["level"], 1);
  EXPECT_TRUE(level1["proven"].get<bool>());
  EXPECT_GT(level1["family"]["wins"].get<int>(), 0);
  EXPECT_EQ(level1["family"]["winners"].size(), level1["family"]["wins"].get<size_t>());
  EXPECT_GE(level1["win"]["stars"].get<int>(), 1);
  EXPECT_GE(level1["robustness"].get<double>(), 0.0);
  EXPECT_LE(level1["robustness"].get<double>(), 1.0);
  EXPECT_TRUE(level1["simple_wins"].get<bool>());
  EXPECT_FALSE(level1["careless_wins"].get<bool>());
  EXPECT_GE(level1["careless"]["dashes"].get<int>(), 20);
  // Without a hive anything drawn wins, a careless dash too.
  EXPECT_TRUE(j["levels"][1]["careless_wins"].get<bool>());
  // One block, of the two levels that could be played.
  ASSERT_EQ(j["blocks"].size(), 1u);
  EXPECT_EQ(j["blocks"][0]["levels"], 2);
  EXPECT_EQ(j["blocks"][0]["simple_wins"], 1.0);
  EXPECT_EQ(j["blocks"][0]["careless_wins"], 1);
  EXPECT_NE(two.out.find("\n1-30           2 "), std::string::npos) << two.out;

  for (const char* kind : {"win", "lose"}) {
    const fs::path stroke = dir / (std::string(kind) + ".json");
    std::ofstream(stroke) << level1[kind]["stroke"].dump();
    const CommandRun sim = Inkshield("sim --level 0 --stroke '" + stroke.string() + "'");
    ASSERT_EQ(sim.exitCode, 0) << kind;
    const Json played = Json::parse(sim.out, nullptr, false);
    EXPECT_EQ(played["outcome"], kind);
    if (std::string(kind) == "win") {
      EXPECT_EQ(played["stars"], level1["win"]["stars"]);
    }
  }

  // Everything but the timing column is the same with one worker.
  const CommandRun one = Inkshield("verify --levels 1-3 --jobs 1");
  auto withoutSeconds = [](const std::string& table) {
    // The column ends where its heading does, right-aligned under it.
    const size_t secondsTo = table.find("seconds") + std::string("seconds").size(), secondsFrom = secondsTo - 8;
    std::string out;
    size_t start = 0;
    for (size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = table.substr(start, end - start);
      const bool row = line.rfind("Level-", 0) == 0 && line.size() >= secondsTo;
      out += (row ? line.substr(0, secondsFrom) + line.substr(secondsTo) : line) + "\n";
    }
    return out;
  };
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_EQ(withoutSeconds(one.out), withoutSeconds(two.out));
}

// A template file is proven as a campaign level is, with the strokes stored beside it.
TEST_F(VerifyTest, ProvesATemplateFileWithTheStrokesBesideIt) {
  const fs::path file = dir / "Meadow.json", report = dir / "report.json";
  fs::copy_file(fixture->assets() / "levels" / "Level-1.json", file);
  fs::create_directories(dir / "strokes");
  std::ofstream(dir / "strokes" / "Meadow.lose.json") << R"({"points": [[2, 0], [2.5, 0], [2.5, 0]]})";
  const CommandRun r = Inkshield("verify --file '" + file.string() + "' --json '" + report.string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("\nMeadow "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("proven 1 of 1 levels"), std::string::npos) << r.out;
  const Json j = ReadJson(report);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["levels"][0]["file"], file.string());
  EXPECT_EQ(j["levels"][0]["lose"]["by"], "stored");
  EXPECT_EQ(j["blocks"], Json::array()) << "a file belongs to no block of the campaign";
}

// --update writes the strokes that were proven and draws the winning one as the hint,
// touching no template that is not in the house format.
TEST_F(VerifyTest, UpdateWritesTheProvenStrokesAndTheHint) {
  const fs::path levels = dir / "assets" / "levels";
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string handFormatted = read(levels / "Level-1.json");
  const std::string carelessByHand = R"({"points": [[2, 0], [2.5, 0], [2.5, 0]]})";
  fs::create_directories(levels / "strokes");
  std::ofstream(levels / "strokes" / "Level-1.lose.json") << carelessByHand;
  // A sloppy stroke is the designer's: verify plays it (this one loses) and never writes it.
  std::ofstream(levels / "strokes" / "Level-1.sloppy.json") << carelessByHand;
  const CommandRun r = Inkshield("verify --levels 1-2 --update");
  EXPECT_EQ(r.exitCode, 1);  // Level-2 cannot be lost
  EXPECT_NE(r.out.find("hint of Level-1 left alone"), std::string::npos) << r.out;
  EXPECT_EQ(read(levels / "Level-1.json"), handFormatted);
  EXPECT_FALSE(fs::exists(levels / "strokes" / "Level-2.lose.json"));
  // The stored careless stroke still loses, so its file stays as its author wrote it.
  EXPECT_EQ(read(levels / "strokes" / "Level-1.lose.json"), carelessByHand);
  EXPECT_EQ(read(levels / "strokes" / "Level-1.sloppy.json"), carelessByHand);
  EXPECT_NE(r.out.find("warning: Level-1: the stored sloppy stroke loses"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(levels / "strokes" / "Level-2.sloppy.json"));

  for (const char* kind : {"win", "lose"}) {
    const fs::path stroke = levels / "strokes" / (std::string("Level-1.") + kind + ".json");
    const CommandRun sim = Inkshield("sim --level 0 --stroke '" + stroke.string() + "'");
    EXPECT_EQ(Json::parse(sim.out, nullptr, false)["outcome"], kind);
  }

  // The hint traces the winning stroke in level units (world units / 0.8).
  const Json win = ReadJson(levels / "strokes" / "Level-2.win.json");
  const Json level = ReadJson(levels / "Level-2.json");
  ASSERT_FALSE(win.is_discarded());
  Json hint;
  for (const Json& child : level["children"])
    if (child["name"] == "Hint") hint = child["components"][0]["positions"];
  ASSERT_GE(hint.size(), 2u);
  EXPECT_NEAR(hint[0][0].get<double>(), win["points"][0][0].get<double>() / 0.8, 0.002);
  EXPECT_NEAR(hint[0][1].get<double>(), win["points"][0][1].get<double>() / 0.8, 0.002);
  EXPECT_EQ(hint[0][2], 0);
  const Json& last = win["points"][win["points"].size() - 1];
  EXPECT_NEAR(hint[hint.size() - 1][0].get<double>(), last[0].get<double>() / 0.8, 0.002);
  EXPECT_NEAR(hint[hint.size() - 1][1].get<double>(), last[1].get<double>() / 0.8, 0.002);
}

}  // namespace
