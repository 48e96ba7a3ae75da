// The game's flows, played as a player would through the script runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/ScriptFlow.h"

namespace {

// Level 1's proven winning stroke as a script step.
std::string ProvenWinStroke() {
  // If the file cannot be opened, the parser finds no input and throws, so the test fails here
  // instead of playing an empty stroke.
  std::ifstream in(std::string(INK_ASSETS_DIR) + "/levels/strokes/Level-1.win.json");
  const auto stroke = nlohmann::json::parse(in);
  // Only the points are taken from the file. The result is one bare step object, without brackets
  // or commas, so the caller has to supply the commas around it.
  return nlohmann::json{{"stroke", {{"points", stroke["points"]}}}}.dump();
}

TEST(ScriptFlows, LaunchShowsTheLoadingSceneThenHome) {
  // The start is given because a flow made without one is already on home at its first step, and
  // the loading scene could not be seen.
  ScriptFlow flow(app::ScriptRunner::Start::Loading);
  EXPECT_EQ(flow.Play(R"([
      {"expect": {"screen": "loading", "level": null}},
      {"wait_until": {"screen": "home"}, "timeout": 15},
      {"expect": {"stage": "idle", "interactable": {"PlayClick": true}}}
    ])"), 0) << flow.log;
}

// Escape goes back one step: the level in play to the grid, the grid to home.
TEST(ScriptFlows, EscapeGoesBackOneStep) {
  // The last escape is pressed on home, where there is no step left to go back; a second later the
  // screen must still be home. The "level": null check asks that no level is open once the grid
  // shows.
  ScriptFlow flow;
  EXPECT_EQ(flow.Play(std::string("[") + kOpenLevelOneFromHome + R"(,
      {"wait": 1},
      {"key": "escape"},
      {"wait_until": {"screen": "levels", "level": null}, "timeout": 3},
      {"wait": 1},
      {"key": "escape"},
      {"wait_until": {"screen": "home"}, "timeout": 3},
      {"wait": 1},
      {"key": "escape"},
      {"wait": 1},
      {"expect": {"screen": "home"}}
    ])"), 0) << flow.log;
}

// One escape must be enough for each screen. That includes the rating popup, which is reached
// through the settings panel but returns straight to home, not to the panel.
TEST(ScriptFlows, EscapeFromEachScreenOpenedFromHomeReturnsHome) {
  const std::vector<std::pair<std::string, std::string>> screens = {
      {"SelectLevelClick", "levels"}, {"ShowShopClick", "shop"},         {"SettingClick", "settings"},
      {"AddCoinClick", "popup_coins"}, {"ShowRatePopup", "rate"}};
  for (const auto& [handler, screen] : screens) {
    // A fresh flow for each pair starts on home again, so a screen that fails to close cannot
    // spoil the next case.
    ScriptFlow flow;
    // The rating popup opens from the settings panel.
    const std::string open = handler == "ShowRatePopup" ? R"({"tap": "SettingClick"}, {"wait": 1},)" : "";
    // Home's controls pop in during its first half second.
    EXPECT_EQ(flow.Play(R"([{"wait": 1}, )" + open + R"({"tap": ")" + handler + R"("},
        {"wait_until": {"screen": ")" + screen + R"("}, "timeout": 3},
        {"wait": 1},
        {"key": "escape"},
        {"wait_until": {"screen": "home"}, "timeout": 3}])"),
              0)
        << handler << "\n" << flow.log;
  }
}

// Levels count from 0 in the script and from 1 on the label, so "level": 0 goes with "LEVEL 1".
// "SelectedLevel:1" is the grid's second card, still locked because nothing has been passed; the
// win then raises pass_level to 1. A key the store does not hold compares equal to null.
TEST(ScriptFlows, PlayLevelOneWithItsProvenStrokeToTheWinScreen) {
  ScriptFlow flow;
  const int code = flow.Play(R"([
      {"expect": {"screen": "home", "stage": "idle", "level": null}},
      {"wait": 1},
      {"tap": "SelectLevelClick"},
      {"wait_until": {"screen": "levels"}, "timeout": 3},
      {"wait": 1},
      {"expect": {"interactable": {"SelectedLevel": true, "SelectedLevel:1": false}}},
      {"tap": "SelectedLevel"},
      {"wait_until": {"screen": "game", "level": 0, "stage": "playing"}, "timeout": 3},
      {"expect": {"text": "LEVEL 1"}},
      )" + ProvenWinStroke() + R"(,
      {"wait_until": {"screen": "win", "stage": "win"}, "timeout": 20},
      {"expect": {"store": {"pass_level": 1, "missing_key": null}}}
    ])");
  EXPECT_EQ(code, 0) << flow.log;
  // The 12 is the number of steps in the script above, and the 6 below is the zero-based position
  // of the card tap, its seventh step. Adding or removing a step means changing the 12, and the 6
  // too if the change comes before the tap.
  EXPECT_EQ(flow.last, (nlohmann::json{{"ok", true}, {"step", 12}, {"why", ""}}));
  const nlohmann::json tap = flow.Line(6);
  ASSERT_EQ(tap["do"]["tap"], "SelectedLevel");
  EXPECT_EQ(tap["pressed"], "Level1") << "the press went to the grid's first card";
}

// A lost level: replay from the result screen plays it again, and a skip after the
// rewarded video counts it passed and opens the next one.
TEST(ScriptFlows, ALostLevelIsReplayedThenSkippedToTheNext) {
  ScriptFlow flow(app::ScriptRunner::Start::Loading);  // as a player starts: the remote values arrive meanwhile
  // The fragment is spliced in twice, after PlayClick and after the replay, so it has no comma at
  // either end. It opens by waiting for level 0 to be playing, which on the second pass shows that
  // the replay really restarted the level. The stroke is a flat dash 0.8 units long.
  const std::string loseLevelOne = R"(
      {"wait_until": {"screen": "game", "level": 0, "stage": "playing"}, "timeout": 3},
      {"wait": 1},
      {"stroke": {"points": [[-2.6, -1], [-1.8, -1]]}},
      {"wait_until": {"screen": "lose", "stage": "lose"}, "timeout": 20},
      {"wait": 3})";
  EXPECT_EQ(flow.Play(R"([
      {"wait_until": {"screen": "home"}, "timeout": 15},
      {"wait": 1},
      {"tap": "PlayClick"},)" + loseLevelOne + R"(,
      {"tap": "ReplayOnResultClick"},)" + loseLevelOne + R"(,
      {"expect": {"store": {"pass_level": 0}}},
      {"tap": "SkipLevelClick"},
      {"wait_until": {"screen": "game", "level": 1, "stage": "playing"}, "timeout": 10},
      {"expect": {"store": {"pass_level": 1, "current_level": 1}}}
    ])"), 0) << flow.log;
}

// The no-internet dialog follows the answer a script sets, once the remote switch
// fetched on a first start is active on the next.
TEST(ScriptFlows, SetOnlineSwitchesTheReachabilityAnswerMidScript) {
  ScriptFlow flow;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // first Play.
  std::ofstream(flow.dataDir() + "/remote_config.json") << R"({"Internet_Check": true})";
  ASSERT_EQ(flow.Play(R"([{"wait": 1}])"), 0) << flow.log;
  // The value was only fetched in the run above; it takes a new start on the same data to make it
  // active. The script then expects home before going offline, so the dialog can only be the
  // answer to set_online.
  flow.Restart();
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"expect": {"screen": "home"}},
      {"set_online": false},
      {"wait_until": {"screen": "popup_offline"}, "timeout": 2},
      {"set_online": true},
      {"wait_until": {"screen": "home"}, "timeout": 2}
    ])"), 0) << flow.log;
}

TEST(ScriptFlows, AStepThatDoesNotHoldStopsTheScriptAndSaysWhy) {
  // failingStep is the zero-based index reported in the last line, and why is a fragment of the
  // message, not the whole of it.
  struct Case {
    std::string steps;
    int failingStep;
    std::string why;
  };
  // The pass_level case relies on each flow starting with an empty store: a value left by an
  // earlier test would change the "null" in the message. In the index case, 1 asks for a second
  // PlayClick control while only one is visible.
  const std::vector<Case> cases = {
      {R"([{"expect": {"screen": "shop"}}])", 0, "the screen is \"home\", not \"shop\""},
      {R"([{"wait": 0.5}, {"tap": "NoSuchHandler"}])", 1, "no visible control \"NoSuchHandler\" to tap (none is visible)"},
      {R"([{"tap": "PlayClick", "index": 1}])", 0, "(1 are visible)"},
      {R"([{"expect": {"store": {"pass_level": 4}}}])", 0, "the store holds null under \"pass_level\", not 4"},
      {R"([{"wait_until": {"stage": "win"}, "timeout": 0.5}])", 0, "the stage is \"idle\", not \"win\" after 0.5 s"},
      {R"([{"expect": {"interactable": {"PlayClick": false}}}])", 0, "\"PlayClick\" is interactable"},
      {R"([{"expect": {"text": "no such words"}}])", 0, "no visible label contains \"no such words\""},
  };
  for (const Case& c : cases) {
    ScriptFlow flow;
    EXPECT_EQ(flow.Play(c.steps), 1) << c.steps << "\n" << flow.log;
    EXPECT_EQ(flow.last["ok"], false) << c.steps;
    EXPECT_EQ(flow.last["step"], c.failingStep) << c.steps;
    EXPECT_NE(flow.last["why"].get<std::string>().find(c.why), std::string::npos) << c.steps << "\n" << flow.log;
  }
}

// Only ReadScript is called and no flow is made, so a refusal cannot depend on the game. In the
// waiting-time case the first four steps add up to 4 x 3600 = 14400 s, a wait_until counting with
// its timeout. That is exactly the limit and is accepted, so the error names step 4, whose one
// second goes over it.
TEST(ScriptFlows, ScriptsThatAreNotScriptsAreRefusedBeforeAnythingRuns) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([{"jump": 1}])", "step 0: unknown step"},
      {R"([{"wait": 1}, {"wait": -1}])", "step 1: \"wait\" is a number of seconds"},
      {R"([{"tap": "PlayClick", "index": -2}])", "\"index\" is a whole number"},
      {R"([{"tap": "PlayClick", "speed": 2}])", "unexpected \"speed\""},
      {R"([{"expect": {"screen": "kitchen"}}])", "\"screen\" is one of loading, home"},
      {R"([{"expect": {"interactable": {"PlayClick:x": true}}}])", "\"Handler:k\""},
      {R"([{"key": "hyperspace"}])", "\"key\" names a key"},
      {R"([{"stroke": {"points": [[0, 1], [2]]}}])", "point 1 is not [x, y]"},
      {R"([{"wait_until": {"screen": "home"}, "timeout": "soon"}])", "\"timeout\""},
      {R"([{"wait": 3600}, {"wait": 3600}, {"wait_until": {"screen": "home"}, "timeout": 3600}, {"wait": 3600},
           {"wait": 1}])",
       "step 4: the steps wait more than 14400 s of game time in all"},
      {R"([{"screenshot": "x\u0000y.png"}])", "without a NUL character"},
  };
  for (const auto& [steps, message] : cases) {
    std::vector<app::Step> parsed;
    // Each case must be well-formed JSON, since parse would throw before ReadScript could give its
    // own message.
    auto error = app::ReadScript(nlohmann::json::parse("{\"steps\": " + steps + "}"), parsed);
    ASSERT_TRUE(error.has_value()) << steps;
    EXPECT_NE(error->find(message), std::string::npos) << steps << "\n" << *error;
  }
}

}  // namespace
