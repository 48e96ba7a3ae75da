// The level grid played through the script runner, as a player would.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScriptFlow.h"

namespace {

std::string ProvenWinStroke() {
  std::ifstream in(std::string(INK_ASSETS_DIR) + "/levels/strokes/Level-1.win.json");
  const auto stroke = nlohmann::json::parse(in);
  return nlohmann::json{{"stroke", {{"points", stroke["points"]}}}}.dump();
}

// A win unlocks the next button of the grid; paging moves eight levels at a time and the
// grid reopens on the page last shown.
TEST(GridFlows, AWinUnlocksTheNextLevelAndTheGridReopensOnItsPage) {
  ScriptFlow flow;
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"tap": "PlayClick"},
      {"wait_until": {"screen": "game", "level": 0, "stage": "playing"}, "timeout": 3},
      )" + ProvenWinStroke() + R"(,
      {"wait_until": {"screen": "win"}, "timeout": 20},
      {"wait": 3},
      {"key": "escape"},
      {"wait_until": {"screen": "levels"}, "timeout": 3},
      {"wait": 0.5},
      {"expect": {"text": "1 / 35", "interactable": {"SelectedLevel": true, "SelectedLevel:1": true,
                  "SelectedLevel:2": false, "PreviosClick": false, "NextClick": true}}},
      {"tap": "NextClick"},
      {"expect": {"text": "LV9", "interactable": {"SelectedLevel": false, "PreviosClick": true}}},
      {"key": "escape"},
      {"wait_until": {"screen": "home"}, "timeout": 3},
      {"wait": 1},
      {"tap": "SelectLevelClick"},
      {"wait_until": {"screen": "levels"}, "timeout": 3},
      {"expect": {"text": "2 / 35"}},
      {"wait": 0.5},
      {"tap": "PreviosClick"},
      {"wait": 0.5},
      {"tap": "SelectedLevel", "index": 1},
      {"wait_until": {"screen": "game", "level": 1}, "timeout": 3}
    ])"), 0) << flow.log;
}

}  // namespace
