// The shop, the coin and offline popups, the settings and the rating popup, played as a
// player would through the script runner.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/application_identifier.h"
#include "engine/platform/data_path.h"
#include "engine/platform/requests.h"
#include "support/ScriptFlow.h"

namespace {

// Writes a file into the flow's data folder; it takes effect from the next start.
void WriteData(const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // caller restarts the flow.
  std::ofstream(ink::Platform::DataFile(name)) << text;
}

// One rewarded video from the home screen's coin counter: 50 coins.
const char* kEarnFifty = R"(
      {"tap": "AddCoinClick"},
      {"wait_until": {"screen": "popup_coins"}, "timeout": 2},
      {"wait": 0.5},
      {"tap": "ShowReward"},
      {"wait_until": {"screen": "home"}, "timeout": 5},
      {"wait": 0.5})";

// Starts with 0 coins, where tapping the disabled unlock button must change nothing, then earns
// enough to unlock and checks that the price is taken and the button is disabled again.
TEST(MetaFlows, TheShopUnlocksOnlyWithEnoughCoinsAndThenWearsTheNewSkin) {
  ScriptFlow flow;
  WriteData("ads.json", R"({"viewer": "script", "video_seconds": 0.5, "load_delay": 0.2})");
  flow.Restart();
  // The 3 s wait after the dead tap gives a wrongly started unlock time to show itself in the
  // store or on the screen.
  std::string steps = R"([
      {"wait": 1},
      {"tap": "ShowShopClick"},
      {"wait_until": {"screen": "shop"}, "timeout": 2},
      {"wait": 0.5},
      {"expect": {"store": {"shop_item_0": 1, "game_coin": 0},
                  "interactable": {"UnlockRandom": false, "WatchVideoClick": true}}},
      {"tap": "UnlockRandom"},
      {"wait": 3},
      {"expect": {"screen": "shop", "store": {"game_coin": 0, "shop_item_1": null}}},
      {"tap": "HideShopClick"},
      {"wait_until": {"screen": "home"}, "timeout": 2})";
  // Four videos of 50 make 200, which the unlock below spends down to 0. Neither the steps so far
  // nor the fragment ends in a comma, so one goes in front of each copy.
  for (int i = 0; i < 4; ++i) steps += std::string(",") + kEarnFifty;
  steps += R"(,
      {"expect": {"store": {"game_coin": 200}, "text": "200"}},
      {"tap": "ShowShopClick"},
      {"wait": 0.5},
      {"expect": {"interactable": {"UnlockRandom": true}}},
      {"tap": "UnlockRandom"},
      {"wait_until": {"screen": "popup_skin"}, "timeout": 4},
      {"expect": {"store": {"game_coin": 0}}},
      {"tap": "Hidecontent3"},
      {"expect": {"screen": "shop", "interactable": {"UnlockRandom": false}}}
    ])";
  // Play returns 0 when the script passes; the log is printed when it does not.
  EXPECT_EQ(flow.Play(steps), 0) << flow.log;
  EXPECT_GT(ink::Prefs::GetInt("game_skin", 0), 0) << "the new skin is worn at once";
  // The test does not fix which skin comes out, so it reads the worn number back and checks that
  // this same item is now stored as owned. Item 0 is owned from the start, hence the check for a
  // number above 0.
  EXPECT_TRUE(ink::Prefs::HasKey("shop_item_" + std::to_string(ink::Prefs::GetInt("game_skin", 0))));
}

// Runs the same offline and online steps twice: under the shipped values, where home must stay in
// view, and with the remote switch active, where the dialog must cover it until the connection
// returns.
TEST(MetaFlows, TheNoInternetDialogFollowsTheConnectionOnlyWhenTheRemoteSwitchIsOn) {
  ScriptFlow flow;
  const char* offlineThenOnline = R"([
      {"wait": 1},
      {"set_online": false},
      {"wait": 0.1},
      {"expect": {"screen": "%s"}},
      {"set_online": true},
      {"wait": 0.1},
      {"expect": {"screen": "home"}}
    ])";
  auto script = [&](const char* offlineScreen) {
    std::string s = offlineThenOnline;
    // Swaps the two characters of the placeholder for the expected screen name. The template must
    // keep its "%s": without it find returns npos and replace throws.
    s.replace(s.find("%s"), 2, offlineScreen);
    return s;
  };
  EXPECT_EQ(flow.Play(script("home")), 0) << "the shipped values keep the dialog off\n" << flow.log;

  WriteData("remote_config.json", R"({"Internet_Check": true})");
  flow.Restart();  // fetched and activated in this run
  // An assertion, because the next start depends on this run: the 2 s give the fetch time to
  // finish, and without it the switch would still be off below.
  ASSERT_EQ(flow.Play(R"([{"wait": 2}])"), 0) << flow.log;
  flow.Restart();  // active from this start
  EXPECT_EQ(flow.Play(script("popup_offline")), 0) << flow.log;
  // Carries on in the same run, which the last script left online. Opening the wifi settings does
  // not bring the connection back, so the dialog must stay.
  EXPECT_EQ(flow.Play(R"([
      {"set_online": false},
      {"wait": 0.1},
      {"tap": "GoToWifiSetting"},
      {"expect": {"screen": "popup_offline"}}
    ])"), 0) << flow.log;
  EXPECT_EQ(ink::Platform::RecordedRequests().wifiSettingsOpened, 1);
}

// Music and vibration are switched off while sound is left alone as a control, so a restart that
// resets the settings or mixes them up would show. Of the two bare taps, the one at (0, 2) must
// leave the panel open and the one at (0, -4.5) must close it.
TEST(MetaFlows, SettingsTogglesAreKeptAcrossARestart) {
  ScriptFlow flow;
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"expect": {"store": {"music_on": 1, "sound_on": 1, "vibrate_on": 1}}},
      {"tap": "SettingClick"},
      {"wait_until": {"screen": "settings"}, "timeout": 2},
      {"wait": 0.5},
      {"tap": "MusicClick"},
      {"tap": "VibrateClick"},
      {"expect": {"store": {"music_on": 0, "sound_on": 1, "vibrate_on": 0}}},
      {"tap_at": [0, 2]},
      {"wait": 0.3},
      {"expect": {"screen": "settings"}},
      {"tap_at": [0, -4.5]},
      {"wait_until": {"screen": "home"}, "timeout": 2}
    ])"), 0) << flow.log;
  // The new run has to read the values back from the store; the last tap then shows that the
  // toggle works from the stored 0, going back to 1.
  flow.Restart();
  EXPECT_EQ(flow.Play(R"([
      {"wait": 1},
      {"expect": {"store": {"music_on": 0, "sound_on": 1, "vibrate_on": 0}}},
      {"tap": "SettingClick"},
      {"wait_until": {"screen": "settings"}, "timeout": 2},
      {"wait": 0.5},
      {"tap": "MusicClick"},
      {"expect": {"store": {"music_on": 1}}}
    ])"), 0) << flow.log;
}

// Steps that open the rate popup from home through the settings, each line ending in a
// comma so that more steps follow.
constexpr const char* kOpenRatePopup = R"(
      {"tap": "SettingClick"},
      {"wait_until": {"screen": "settings"}, "timeout": 2},
      {"wait": 0.5},
      {"tap": "ShowRatePopup"},
      {"wait": 0.5},)";

TEST(MetaFlows, FiveStarsLeadToTheStorePageAndTheRatePopupClosesOnItsBackground) {
  ScriptFlow flow;
  // The record is shared by the whole process, so it is cleared for the URL count below to cover
  // this test's taps alone.
  ink::Platform::ClearRecordedRequests();
  // Star indices start at 0: index 2 is the third star, which thanks and stores nothing, and index
  // 4 is the fifth, which sets app_show_rate. The same background tap at (0, -5) is tried before
  // and after, and must close the popup the second time.
  EXPECT_EQ(flow.Play(std::string(R"([
      {"wait": 1},)") + kOpenRatePopup + R"(
      {"expect": {"screen": "rate"}},
      {"tap_at": [0, -5]},
      {"wait": 0.5},
      {"expect": {"screen": "rate"}},
      {"tap": "RateClick", "index": 2},
      {"expect": {"text": "Thank you", "store": {"app_show_rate": null}}},
      {"tap": "RateClick", "index": 4},
      {"expect": {"store": {"app_show_rate": 1}}},
      {"tap_at": [0, -5]},
      {"wait": 0.5},
      {"expect": {"screen": "home"}}
    ])"), 0) << flow.log;
  const auto& urls = ink::Platform::RecordedRequests().openedUrls;
  // One URL for two star taps: the third star must open no page. The size is asserted first
  // because urls[0] needs an entry.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "market://details?id=" + ink::Platform::ApplicationIdentifier());
}

// The close control shows only once a star has been tapped: the same spot is dead before.
TEST(MetaFlows, TheRatePopupsCloseControlAppearsWithTheFirstStar) {
  ScriptFlow flow;
  // The spot at (2.8, 1.9) is tapped three times: before a star, after one, and after the popup is
  // reopened, where it must be dead again. The opening steps are spliced in twice and end in a
  // comma, so the next step follows directly.
  EXPECT_EQ(flow.Play(std::string(R"([
      {"wait": 1},)") + kOpenRatePopup + R"(
      {"tap_at": [2.8, 1.9]},
      {"wait": 0.3},
      {"expect": {"screen": "rate"}},
      {"tap": "RateClick", "index": 1},
      {"wait": 0.3},
      {"tap_at": [2.8, 1.9]},
      {"wait": 0.5},
      {"expect": {"screen": "home", "store": {"app_show_rate": null}}},)" + kOpenRatePopup + R"(
      {"tap_at": [2.8, 1.9]},
      {"wait": 0.3},
      {"expect": {"screen": "rate"}}
    ])"), 0) << "shown again, the popup waits for a star again\n" << flow.log;
}

// From the first start the vibration setting exists, so a hit dog vibrates, and the
// result screen's interstitial is paced by the game's shipped interval, not by 0.
TEST(MetaFlows, AFirstLostLevelVibratesAndAdsArePacedByTheShippedInterval) {
  ScriptFlow flow;
  ink::Platform::ClearRecordedRequests();
  // A short stroke, 0.8 units long, that does not save the dog, so the level runs to its lose
  // stage without further input. The stored interval is read once the lose screen is up.
  EXPECT_EQ(flow.Play(std::string("[") + kOpenLevelOneFromHome + R"(,
      {"stroke": {"points": [[-2.6, -1], [-1.8, -1]]}},
      {"wait_until": {"stage": "lose"}, "timeout": 20},
      {"wait_until": {"screen": "lose"}, "timeout": 3},
      {"expect": {"store": {"Ads_Interval": 120, "Ads_Resume": 0}}}
    ])"), 0) << flow.log;
  // A lower bound, since the script does not fix how often the dog is hit.
  EXPECT_GE(ink::Platform::RecordedRequests().vibrations, 1);
}

}  // namespace
