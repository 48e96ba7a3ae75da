// What a player meets inside a level, played as a player would through the script
// runner: the borders' clip, and the same stroke meeting the same swarm whatever came
// before.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "flow/GameManager.h"
#include "vocabulary/LossCause.h"
#include "engine/render/line_renderer.h"
#include "support/ScriptFlow.h"

namespace {

using Json = nlohmann::json;

// A stored stroke of a packaged level ("win" or "lose") as a script step.
Json StoredStroke(int levelNumber, const std::string& kind) {
  std::ifstream in(std::string(INK_ASSETS_DIR) + "/levels/strokes/Level-" + std::to_string(levelNumber) + "." + kind +
                   ".json");
  return {{"stroke", {{"points", Json::parse(in)["points"]}}}};
}

Json Steps(const std::string& text) { return Json::parse(text); }

void Append(Json& steps, const Json& more) {
  for (const auto& s : more) steps.push_back(s);
}

// Drawn from beyond the left border to the middle, level 1's stroke begins on the border
// (x -2.88, less half the line's width) and every point lies where the finger went.
TEST(FairPlayFlows, AStrokeFromBeyondABorderIsClippedThere) {
  Json points = Json::array();
  for (float x = -3.5f; x <= 0.0f; x += 0.08f) points.push_back({x, 1.0f});
  Json steps = Steps(R"([{"wait_until": {"screen": "home"}, "timeout": 15}, {"wait": 1}, {"tap": "PlayClick"},
      {"wait_until": {"screen": "game", "level": 0, "stage": "playing"}}, {"wait": 1}])");
  steps.push_back({{"stroke", {{"points", points}}}});
  ScriptFlow flow;
  ASSERT_EQ(flow.Play(steps.dump()), 0) << flow.log;
  ink::GameObject* drawn = ink::FindObject("Drawing0");
  ASSERT_NE(drawn, nullptr);
  const auto* line = drawn->GetComponent<ink::LineRenderer>();
  ASSERT_GE(line->positionCount(), 12);
  EXPECT_NEAR(line->GetPosition(0).x, -2.76f, 0.02f);
  for (int i = 0; i < line->positionCount(); ++i) EXPECT_NEAR(line->GetPosition(i).y, 1.0f, 0.05f) << i;
}

// The lose panel says what got the dog: the bees for level 1's careless stroke, and
// each other cause as the game reports it.
TEST(FairPlayFlows, TheLosePanelNamesWhatGotTheDog) {
  const std::string playLevel = R"([{"wait_until": {"screen": "home"}, "timeout": 15}, {"wait": 1},
      {"tap": "PlayClick"}, {"wait_until": {"screen": "game", "level": 0, "stage": "playing"}}, {"wait": 1}])";
  {
    Json steps = Steps(playLevel);
    steps.push_back(StoredStroke(1, "lose"));
    steps.push_back(Steps(R"({"wait_until": {"screen": "lose"}, "timeout": 20})"));
    steps.push_back({{"expect", {{"text", "The bees got the dog"}}}});
    ScriptFlow flow;
    EXPECT_EQ(flow.Play(steps.dump()), 0) << flow.log;
  }
  for (LossCause cause : {LossCause::Bomb, LossCause::Spikes, LossCause::Water, LossCause::Saw, LossCause::Spider}) {
    SCOPED_TRACE(LossLine(cause));
    ScriptFlow flow;
    ASSERT_EQ(flow.Play(playLevel), 0) << flow.log;
    GameManager::Instance->ReportLoss(cause);
    GameManager::Instance->Lose();
    Json steps = Steps(R"([{"wait_until": {"screen": "lose"}, "timeout": 5}])");
    steps.push_back({{"expect", {{"text", LossLine(cause)}}}});
    EXPECT_EQ(flow.Play(steps.dump()), 0) << flow.log;
  }
}

// Level 1's careless stroke loses at a moment the swarm decides; it must be the same moment
// after any history: the level's draws and physics steps start afresh from its index.
TEST(FairPlayFlows, TheSameStrokeMeetsTheSameSwarmAfterAnyHistory) {
  const Json home = Steps(R"([{"wait_until": {"screen": "home"}, "timeout": 15}, {"wait": 1}])");
  std::vector<std::pair<std::string, Json>> histories;
  histories.emplace_back("fresh start", Steps(R"([{"tap": "PlayClick"}])"));
  histories.emplace_back("after popups", Steps(R"([
      {"tap": "AddCoinClick"}, {"wait_until": {"screen": "popup_coins"}}, {"wait": 1}, {"key": "escape"},
      {"wait_until": {"screen": "home"}}, {"wait": 1.3}, {"tap": "ShowShopClick"}, {"wait_until": {"screen": "shop"}},
      {"wait": 1.05}, {"key": "escape"}, {"wait_until": {"screen": "home"}}, {"wait": 1.1}, {"tap": "PlayClick"}])"));
  {
    Json levels = Steps(R"([{"tap": "PlayClick"}, {"wait_until": {"screen": "game", "level": 0}}, {"wait": 1}])");
    levels.push_back(StoredStroke(1, "win"));
    Append(levels, Steps(R"([{"wait_until": {"screen": "win"}, "timeout": 20}, {"wait": 3}, {"tap": "NextLevelClick"},
        {"wait_until": {"screen": "game", "level": 1}}, {"wait": 1.2}])"));
    levels.push_back(StoredStroke(2, "lose"));
    Append(levels, Steps(R"([{"wait_until": {"screen": "lose"}, "timeout": 20}, {"wait": 1}, {"key": "escape"},
        {"wait_until": {"screen": "levels"}}, {"wait": 1}, {"tap": "SelectedLevel", "index": 0}])"));
    histories.emplace_back("after other levels", levels);
  }
  {
    Json replay = Steps(R"([{"tap": "PlayClick"}, {"wait_until": {"screen": "game", "level": 0}}, {"wait": 1.1}])");
    replay.push_back(StoredStroke(1, "lose"));
    Append(replay, Steps(R"([{"wait_until": {"screen": "lose"}, "timeout": 20}, {"wait": 1},
        {"tap": "ReplayOnResultClick"}])"));
    histories.emplace_back("after a replay", replay);
  }

  std::vector<long> framesToLoss;
  for (const auto& [name, history] : histories) {
    SCOPED_TRACE(name);
    Json steps = home;
    Append(steps, history);
    const size_t stroke = steps.size() + 2;
    Append(steps, Steps(R"([{"wait_until": {"screen": "game", "level": 0, "stage": "playing"}}, {"wait": 1}])"));
    steps.push_back(StoredStroke(1, "lose"));
    steps.push_back(Steps(R"({"wait_until": {"stage": "lose"}, "timeout": 20})"));
    ScriptFlow flow;
    ASSERT_EQ(flow.Play(steps.dump()), 0) << flow.log;
    framesToLoss.push_back(flow.Line(stroke + 1)["frame"].get<long>() - flow.Line(stroke)["frame"].get<long>());
  }
  for (size_t i = 1; i < framesToLoss.size(); ++i)
    EXPECT_EQ(framesToLoss[i], framesToLoss[0]) << histories[i].first << " against " << histories[0].first;
}

}  // namespace
