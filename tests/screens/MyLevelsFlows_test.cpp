// The "My levels" page of the level grid played through the script runner: a level file
// in the data folder's MyLevels/ is listed, played and won, its stars kept under its own
// key; the campaign's progress is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/store/prefs.h"
#include "support/ScriptFlow.h"

namespace {

std::string ReadText(const std::string& path) {
  std::string text;
  ink::Resources::ReadFile(path, text);
  return text;
}

void WriteMyLevel(const std::string& dataDir, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(dataDir + "/MyLevels");
  std::ofstream(dataDir + "/MyLevels/" + name) << text;
}

// From the home screen to the "My levels" page of the grid.
const std::string kOpenMyLevels = R"(
      {"wait": 1},
      {"tap": "SelectLevelClick"},
      {"wait_until": {"screen": "levels"}, "timeout": 3},
      {"wait": 0.5},
      {"tap": "MyLevelsClick"},)";

std::string WinStrokeStep() {
  const auto stroke = nlohmann::json::parse(ReadText(std::string(INK_ASSETS_DIR) + "/levels/strokes/Level-1.win.json"));
  return nlohmann::json{{"stroke", {{"points", stroke["points"]}}}}.dump();
}

TEST(MyLevelsFlows, AFileInMyLevelsIsListedPlayedAndWonUnderItsOwnKey) {
  ScriptFlow flow;
  WriteMyLevel(flow.dataDir(), "Meadow.json", ReadText(std::string(INK_ASSETS_DIR) + "/levels/Level-1.json"));
  WriteMyLevel(flow.dataDir(), "notes.txt", "not a level");
  EXPECT_EQ(flow.Play("[" + kOpenMyLevels + R"(
      {"expect": {"text": "CAMPAIGN", "interactable": {"SelectedLevel": true, "PreviosClick": false, "NextClick": false}}},
      {"expect": {"text": "Meadow"}},
      {"expect": {"text": "1 / 1"}},
      {"tap": "SelectedLevel"},
      {"wait_until": {"screen": "game", "stage": "playing"}, "timeout": 3},
      {"expect": {"text": "Meadow"}},
      )" + WinStrokeStep() + R"(,
      {"wait_until": {"screen": "win"}, "timeout": 20},
      {"expect": {"store": {"my_level_Meadow": 3, "level_1": null, "pass_level": null, "current_level": null}}}
    ])"), 0) << flow.log;
  // Next after the last of the player's levels is their page of the grid.
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1.5},
      {"tap": "NextLevelClick"},
      {"wait_until": {"screen": "levels"}, "timeout": 3},
      {"wait": 0.5},
      {"expect": {"text": "Meadow"}},
      {"tap": "MyLevelsClick"},
      {"expect": {"text": "SELECT LEVEL"}}
    ])"), 0) << flow.log;
}

TEST(MyLevelsFlows, AnEmptyPageSaysSoAndABrokenFileLeadsBackToTheGrid) {
  ScriptFlow flow;
  EXPECT_EQ(flow.Play("[" + kOpenMyLevels + R"(
      {"expect": {"text": "No levels of your own yet"}}
    ])"), 0) << flow.log;
  WriteMyLevel(flow.dataDir(), "Broken.json", R"({"name": "Broken", "children": [{"template": "Prefabs/Nothing"}]})");
  ink::LogCapture log;
  EXPECT_EQ(flow.Play(R"([
      {"tap": "MyLevelsClick"},
      {"tap": "MyLevelsClick"},
      {"expect": {"text": "Broken"}},
      {"tap": "SelectedLevel"},
      {"wait": 1},
      {"expect": {"screen": "levels", "text": "Broken"}}
    ])"), 0) << flow.log;
  EXPECT_TRUE(log.HasPart("Broken.json")) << flow.log;
}

}  // namespace
