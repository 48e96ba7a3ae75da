// Steps that lose something ask first: resetting progress from the settings and going
// home from a level whose line is drawn, played through the script runner.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptFlow.h"

namespace {

// The question is asked three times: answering no and pressing escape must both return to the
// settings with the store untouched, and only yes erases. Afterwards the first level and the coins
// are back at 0, the other progress entries are gone, and the music setting survives.
TEST(ConfirmFlows, ResetProgressAsksThenErasesProgressAndKeepsTheSettings) {
  ScriptFlow flow;
  for (const char* key : {"level_0", "level_1"}) ink::Prefs::SetInt(key, 3);
  for (const auto& [key, value] : {std::pair{"level_2", 0}, {"pass_level", 2}, {"current_level", 1},
                                   {"game_coin", 150}, {"game_skin", 1}, {"shop_item_1", 1}, {"music_on", 0}})
    ink::Prefs::SetInt(key, value);
  // The entries are written behind the running game's back, so it is restarted to start from them.
  flow.Restart();
  // The fragment has no comma at either end; the places that splice it into the script supply
  // them.
  const std::string askReset = R"(
      {"tap": "ClearData"},
      {"wait": 0.4},
      {"expect": {"screen": "confirm", "text": "lost for good"}})";
  const std::string kept = R"({"level_1": 3, "game_coin": 150, "game_skin": 1, "music_on": 0})";
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"tap": "SettingClick"},
      {"wait_until": {"screen": "settings"}, "timeout": 2},
      {"wait": 0.5},)" + askReset + R"(,
      {"tap": "NoClick"},
      {"expect": {"screen": "settings", "store": )" + kept + R"(}},)" + askReset + R"(,
      {"key": "escape"},
      {"expect": {"screen": "settings", "store": )" + kept + R"(}},)" + askReset + R"(,
      {"tap": "YesClick"},
      {"wait": 0.5},
      {"expect": {"screen": "home", "store": {"level_0": 0, "level_1": null, "level_2": null, "pass_level": null,
                                              "current_level": null, "game_coin": 0, "game_skin": null,
                                              "shop_item_1": null, "music_on": 0, "First_Time_Play": 1}}}
    ])"), 0) << flow.log;
  // A second restart shows that the reset reached the store and not just the running game.
  flow.Restart();
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"expect": {"store": {"level_1": null, "game_coin": 0, "music_on": 0}}},
      {"tap": "PlayClick"},
      {"wait_until": {"screen": "game", "level": 0}, "timeout": 3}
    ])"), 0) << "a fresh start after the reset\n" << flow.log;
}

// The first visit leaves without drawing and goes straight home. The second draws a line first, so
// the same tap must ask; no returns to the level still in play, and yes leaves it.
TEST(ConfirmFlows, HomeDuringPlayAsksOnlyOnceALineIsAtStake) {
  ScriptFlow flow;
  const std::string play = R"(
      {"tap": "PlayClick"},
      {"wait_until": {"screen": "game", "stage": "playing"}, "timeout": 3},
      {"wait": 0.5})";
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},)" + play + R"(,
      {"tap": "HomeInGameClick"},
      {"wait_until": {"screen": "home"}, "timeout": 2},
      {"expect": {"level": null}},
      {"wait": 0.5},)" + play + R"(,
      {"stroke": {"points": [[-1.15, -4.1], [-0.68, -3.17], [0, -2.95], [0.68, -3.17], [1.15, -4.1]]}},
      {"wait": 1},
      {"tap": "HomeInGameClick"},
      {"wait": 0.3},
      {"expect": {"screen": "confirm", "stage": "playing", "text": "Your line is lost"}},
      {"tap": "NoClick"},
      {"expect": {"screen": "game", "stage": "playing", "level": 0}},
      {"tap": "HomeInGameClick"},
      {"wait": 0.3},
      {"tap": "YesClick"},
      {"wait_until": {"screen": "home"}, "timeout": 2},
      {"expect": {"level": null}}
    ])"), 0) << flow.log;
}

}  // namespace
