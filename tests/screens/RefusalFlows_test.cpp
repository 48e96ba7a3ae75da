// Every refused tap answers at once with its reason beside the control, played as a
// player would through the script runner.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/data_path.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/RefusalNotice.h"
#include "support/ScriptFlow.h"

namespace {

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the caller restarts the flow. An older file of that name is overwritten.
void WriteData(const std::string& name, const std::string& text) {
  std::ofstream(ink::Platform::DataFile(name)) << text;
}

// Whether the reason's box lies over the visible label that reads `words`.
bool HidesWords(ScriptFlow& flow, const std::string& words) {
  // With no notice in the scene, or a box that isn't visible, nothing can be covered and the
  // answer is false. A false result alone therefore doesn't prove that a reason was shown; the
  // script's own expect step does that.
  const auto* notice = flow.runner().engine().FindObjectOfType<RefusalNotice>();
  const ink::Image* box = notice ? notice->box.get() : nullptr;
  if (!box || !box->isVisible()) return false;
  const ink::Bounds2 a = box->WorldBounds();
  for (const ink::Text* t : flow.runner().engine().FindObjectsOfType<ink::Text>()) {
    if (t->text != words || !t->isVisible()) continue;
    const ink::Bounds2 b = t->WorldBounds();
    // The boxes overlap when their spans cross on both axes. The comparisons are strict, so edges
    // that merely touch don't count: spans 0 to 2 and 2 to 4 fail at 2 < 2.
    if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y) return true;
  }
  return false;
}

// The reason shows at once, in the frame of the tap.
std::string Refused(const std::string& tap, const std::string& message) {
  // The expect step follows the tap with no wait between them. The piece starts with the tap and
  // ends without a comma, so the caller has to put the separators around it.
  return tap + R"(,
      {"expect": {"text": ")" + message + R"("}},
      {"wait": 0.3})";
}

TEST(RefusalFlows, ALockedLevelAndAnUnaffordableUnlockSayWhatIsMissing) {
  struct Case {
    int wonLevels;  // levels 1..n won, the next one open
    int coins;
    int lockedTap;  // the grid's button tapped
    const char* levelReason;
    const char* shopReason;
  };
  // In the second case levels 0 and 1 are won and index 2 is open, so the reason names level 3,
  // counted from one. With 199 coins against a price of 200 a single coin is missing, which also
  // checks the singular wording.
  for (const Case& c : {Case{0, 0, 5, "Win level 1 first", "200 more coins needed"},
                        Case{2, 199, 6, "Win level 3 first", "1 more coin needed"}}) {
    ScriptFlow flow;
    for (int n = 0; n < c.wonLevels; ++n) ink::Prefs::SetInt("level_" + std::to_string(n), 2);
    // An entry of 0 marks the level as open but not yet won.
    ink::Prefs::SetInt("level_" + std::to_string(c.wonLevels), 0);
    ink::Prefs::SetInt("game_coin", c.coins);
    // The entries are written first and the game restarted after, so that it starts up on this
    // progress.
    flow.Restart();
    // Both refusals are played in one run: the locked level must leave the player on the grid, and
    // the refused unlock must leave no shop_item_1 entry in the store.
    EXPECT_EQ(flow.Play(R"([
        {"wait": 1},
        {"tap": "SelectLevelClick"},
        {"wait_until": {"screen": "levels"}},
        {"wait": 1},
        {"tap": "SelectedLevel", "index": )" + std::to_string(c.lockedTap) + R"(},
        {"expect": {"text": ")" + c.levelReason + R"(", "screen": "levels"}},
        {"key": "escape"},
        {"wait_until": {"screen": "home"}},
        {"wait": 1},
        {"tap": "ShowShopClick"},
        {"wait": 0.6},
        {"tap": "UnlockRandom"},
        {"expect": {"text": ")" + c.shopReason + R"(", "store": {"shop_item_1": null}}}
      ])"), 0) << flow.log;
    EXPECT_FALSE(HidesWords(flow, "Tap a skin you own to wear it")) << "the reason moves past the shop's hint";
  }
}

// Goes through the coin popup, the shop, the hint, the bonus on the lose screen and the level skip
// in one session. Each tap must bring the same reason, and the closing store check shows that no
// refusal paid coins or moved the progress on.
TEST(RefusalFlows, EveryVideoControlSaysSoWhenNoVideoIsReady) {
  ScriptFlow flow;
  // A fill rate of 0 leaves no video to offer. The file has to be in place before the restart
  // below.
  WriteData("ads.json", R"({"fill_rate": 0})");
  ink::Prefs::SetInt("level_0", 3);  // the hint is offered from the second level on
  ink::Prefs::SetInt("level_1", 0);
  // Together with the two level entries this makes PLAY open index 1, the second level, where the
  // hint is on offer.
  ink::Prefs::SetInt("pass_level", 1);
  flow.Restart();
  const std::string noVideo = "No video right now";
  // The steps are joined from raw strings and Refused pieces, so the commas at the joins are part
  // of the script. The stroke is there to lose the level, since the last two controls sit on the
  // lose screen.
  std::string steps = R"([
      {"wait": 1},
      {"tap": "AddCoinClick"},
      {"wait_until": {"screen": "popup_coins"}, "timeout": 2},
      {"wait": 0.5},
      )" + Refused(R"({"tap": "ShowReward"})", noVideo) + R"(,
      {"expect": {"screen": "popup_coins", "store": {"game_coin": 0}}},
      {"tap": "HideContent2"},
      {"wait": 0.5},
      {"tap": "ShowShopClick"},
      {"wait": 0.6},
      )" + Refused(R"({"tap": "WatchVideoClick"})", noVideo) + R"(,
      {"tap": "HideShopClick"},
      {"wait": 0.5},
      {"tap": "PlayClick"},
      {"wait_until": {"screen": "game", "stage": "playing"}, "timeout": 3},
      {"wait": 0.5},
      )" + Refused(R"({"tap": "ShowHint"})", noVideo) + R"(,
      {"stroke": {"points": [[-2.2, 2.0], [-1.4, 2.0]]}},
      {"wait_until": {"screen": "lose"}, "timeout": 25},
      {"wait": 1.5},
      )" + Refused(R"({"tap": "VitLotClick"})", noVideo) + R"(,
      )" + Refused(R"({"tap": "SkipLevelClick"})", noVideo) + R"(,
      {"expect": {"screen": "lose", "store": {"game_coin": 0, "level_1": 0, "level_2": null, "pass_level": 1}}}
    ])";
  EXPECT_EQ(flow.Play(steps), 0) << flow.log;
}

// A line stops where it meets the dog, and says so beside the dog, which stays put.
TEST(RefusalFlows, ALineThatMeetsTheDogSaysWhyItStopped) {
  ScriptFlow flow;
  // The points run level at y = -3.6 from x = -1.5 to 1.5, a path that runs into the dog on its
  // way.
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"tap": "PlayClick"},
      {"wait_until": {"screen": "game", "stage": "playing"}, "timeout": 3},
      {"wait": 0.5},
      {"stroke": {"points": [[-1.5, -3.6], [-0.75, -3.6], [0, -3.6], [0.75, -3.6], [1.5, -3.6]]}},
      {"expect": {"text": "Draw around the dog!"}}
    ])"), 0) << flow.log;
}

TEST(RefusalFlows, TheWifiButtonWithoutASettingsScreenAsksToCheckTheConnection) {
  ScriptFlow flow;
  WriteData("remote_config.json", R"({"Internet_Check": true})");
  flow.Restart();
  // This run picks up the switch from the file, but it takes effect at the following start, hence
  // a restart on either side of it.
  ASSERT_EQ(flow.Play(R"([{"wait": 2}])"), 0) << flow.log;
  flow.Restart();  // the switch is active from this start
  // The screen is checked together with the text: the refused tap must leave the offline dialog
  // open.
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"set_online": false},
      {"wait": 0.2},
      {"expect": {"screen": "popup_offline"}},
      {"tap": "GoToWifiSetting"},
      {"expect": {"text": "Check your connection", "screen": "popup_offline"}}
    ])"), 0) << flow.log;
  EXPECT_FALSE(HidesWords(flow, "Please check your connection.")) << "the reason stays off the dialog's words";
}

}  // namespace
