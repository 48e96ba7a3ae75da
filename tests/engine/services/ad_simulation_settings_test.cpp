/*
 * Checks how the ad simulation settings are put together: defaults first, then ads.json from the
 * data folder, then the key=value options given to ApplyAdsOptions. The options are held outside
 * the settings object and come in at the next LoadAdSimulationSettings, so each test applies or
 * writes its input first and loads afterwards. Refused input has to leave the default standing.
 */
#include "engine/services/ad_simulation_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "temp_data_dir.h"

namespace ink::services {
namespace {

class AdSimulationSettingsTest : public ::testing::Test {
 protected:
  // Applied options outlast the test that set them; uncleared, load_delay=0.25 would override the
  // file or the default in a later test.
  void TearDown() override { ClearAdsOptions(); }
  TempDataDir dir;
};

TEST_F(AdSimulationSettingsTest, FileThenOptionsLaterOnesWinning) {
  dir.Write("ads.json", R"({"fill_rate": 0.5, "rewarded": "close_early", "load_delay": 3})");
  // load_delay is in both sources, 3 in the file and 0.25 here, so it alone shows which one wins.
  EXPECT_TRUE(ApplyAdsOptions({"load_delay=0.25", "interstitial_load_failures=2", "viewer=script"}));
  AdSimulationSettings s = LoadAdSimulationSettings(dir.str());
  EXPECT_DOUBLE_EQ(s.fillRate, 0.5);
  EXPECT_EQ(s.rewarded, RewardedViewer::CloseEarly);
  EXPECT_DOUBLE_EQ(s.loadDelay, 0.25);
  EXPECT_EQ(s.interstitialLoadFailures, 2);
  EXPECT_EQ(s.viewer, AdViewer::Script);
}

TEST_F(AdSimulationSettingsTest, BadEntriesAreNamedAndKeepTheirDefaults) {
  dir.Write("ads.json", R"({"fill_rate": 7, "rewarded": "maybe", "banner_load_failures": -1, "colour": "red",
                            "video_seconds": "long", "interstitial_load_failures": 1.5})");
  LogCapture log;
  AdSimulationSettings s = LoadAdSimulationSettings(dir.str());
  const AdSimulationSettings defaults;
  EXPECT_DOUBLE_EQ(s.fillRate, defaults.fillRate);
  EXPECT_EQ(s.rewarded, defaults.rewarded);
  EXPECT_EQ(s.bannerLoadFailures, defaults.bannerLoadFailures);
  EXPECT_DOUBLE_EQ(s.videoSeconds, defaults.videoSeconds);
  EXPECT_EQ(s.interstitialLoadFailures, defaults.interstitialLoadFailures);
  for (const char* key : {"fill_rate", "rewarded", "banner_load_failures", "colour", "video_seconds"})
    EXPECT_TRUE(log.HasPart(key)) << key;

  // Numbers are plain decimals, as in every other argument.
  for (const char* option : {"fill_rate", "=3", "seed=x", "seed=0x1", "fill_rate= 0.5", "fill_rate=0.5 ", "seed="})
    EXPECT_FALSE(ApplyAdsOptions({option})) << option;
  // None of the refused seed options may leave a partial value behind, such as 0 read from the
  // start of 0x1.
  EXPECT_EQ(LoadAdSimulationSettings(dir.str()).seed, defaults.seed);
}

TEST_F(AdSimulationSettingsTest, MalformedFileFallsBackToDefaults) {
  // The last is 200 KB of nested brackets, which the JSON library would print recursively.
  const std::string deep = "{\"fill_rate\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The first text does not parse, the second parses but is an array where an object is needed.
  for (const std::string& text : {std::string("{not json"), std::string("[1, 2]"), deep}) {
    dir.Write("ads.json", text);
    LogCapture log;
    AdSimulationSettings s = LoadAdSimulationSettings(dir.str());
    EXPECT_DOUBLE_EQ(s.fillRate, 1.0);
    EXPECT_TRUE(log.HasPart("ads.json")) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace ink::services
