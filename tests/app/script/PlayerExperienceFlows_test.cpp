// The screens and controls as a new player meets them, played through the script runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "drawing/DrawingManager.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "flow/GameManager.h"
#include "support/ScriptFlow.h"
#include "vocabulary/Data.h"

namespace {

using Json = nlohmann::json;

// Home's PLAY control keeps breathing after a trip away: it swells past its size and
// shrinks below it again.
TEST(PlayerExperienceFlows, ThePlayControlBreathesAgainAfterAReturnHome) {
  ScriptFlow flow;
  ASSERT_EQ(flow.Play(R"([{"wait_until": {"screen": "home"}, "timeout": 15}, {"wait": 1.3},
      {"tap": "SelectLevelClick"}, {"wait_until": {"screen": "levels"}}, {"wait": 1}, {"key": "escape"},
      {"wait_until": {"screen": "home"}}])"), 0) << flow.log;
  ink::GameObject* play = ink::FindObject("PlayButton");
  ASSERT_NE(play, nullptr);
  float least = 10, most = 0;
  for (int i = 0; i < 60; ++i) {
    ASSERT_EQ(flow.Play(R"([{"wait": 0.05}])"), 0);
    least = std::min(least, play->transform.localScale().x);
    most = std::max(most, play->transform.localScale().x);
  }
  EXPECT_GT(most, 1.02f);
  EXPECT_LT(least, 0.9f);
}

// Level 11's pen holds 4 units of ink: the bar shows what is left of that, not of the
// level's ink limit, and is empty exactly when the stroke is stopped.
TEST(PlayerExperienceFlows, TheInkBarEmptiesWhenABudgetedStrokeStops) {
  struct Case {
    float halfLength;
    bool stopped;
  };
  for (const Case c : {Case{1.5f, false}, Case{2.6f, true}}) {
    SCOPED_TRACE(c.halfLength);
    ScriptFlow flow;
    ink::Prefs::SetInt(Data::PASS_LEVEL, 10);
    Json points = Json::array();
    for (float x = -c.halfLength; x <= c.halfLength; x += 0.08f) points.push_back({x, 0.5f});
    Json steps = Json::parse(R"([{"wait_until": {"screen": "home"}, "timeout": 15}, {"wait": 1}, {"tap": "PlayClick"},
        {"wait_until": {"screen": "game", "level": 10, "stage": "playing"}}, {"wait": 1}])");
    steps.push_back({{"stroke", {{"points", points}}}});
    ASSERT_EQ(flow.Play(steps.dump()), 0) << flow.log;
    const auto* pen = ink::FindObject("DrawingManager")->GetComponent<DrawingManager>();
    const float bar = GameManager::Instance->processDrawImg->fillAmount();
    ASSERT_FLOAT_EQ(pen->lengthLimit, 4.0f);
    EXPECT_EQ(pen->lineLength >= pen->lengthLimit, c.stopped) << pen->lineLength;
    if (c.stopped) {
      EXPECT_EQ(bar, 0.0f);
    } else {
      EXPECT_NEAR(bar, 1.0f - pen->lineLength / 4.0f, 1e-4f);
    }
    EXPECT_NEAR(GameManager::Instance->Fill(), 1.0f - pen->lineLength / 8.7f, 1e-4f);  // the stars keep the limit
  }
}

}  // namespace
