// Ad pacing as a first session meets it, played through the script runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/platform/data_path.h"
#include "support/ScriptFlow.h"

namespace {

void WriteData(const std::string& name, const std::string& text) {
  std::ofstream(ink::Platform::DataFile(name)) << text;
}

// Interstitials the pacing handed to the ad service.
long Eligible() {
  std::ifstream in(ink::Platform::DataFile("attribution.jsonl"));
  long n = 0;
  for (std::string line; std::getline(in, line);) n += line.find("\"af_inters_ad_eligible\"") != std::string::npos;
  return n;
}

// Before the first fetch is activated the shipped pacing holds (two minutes between
// interstitials), so a slow or failing remote configuration does not put an ad after the
// first loss and the replay that follows.
TEST(AdPacingFlows, AFirstSessionMeetsNoEarlyInterstitialWhileTheRemoteValuesAreNotIn) {
  struct Case {
    const char* what;
    const char* settings;
    const char* remote;  // the data folder's remote values; null: none
  } cases[] = {
      {"a fetch that takes a minute", R"({"remote_config_fetch_delay": "60"})", nullptr},
      {"a fetch that fails", "{}", "{broken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptFlow flow;
    WriteData("settings.json", c.settings);
    if (c.remote) WriteData("remote_config.json", c.remote);
    flow.Restart();
    const char* loseLevelOne = R"(
        {"wait_until": {"screen": "game", "level": 0}, "timeout": 3},
        {"wait": 1},
        {"stroke": {"points": [[2.5, 2.0], [2.9, 2.0]]}},
        {"wait_until": {"screen": "lose"}, "timeout": 20},
        {"wait": 1.5})";
    EXPECT_EQ(flow.Play(std::string(R"([{"wait": 1}, {"tap": "PlayClick"},)") + loseLevelOne +
                        R"(, {"tap": "ReplayOnResultClick"},)" + loseLevelOne +
                        R"(, {"expect": {"screen": "lose", "store": {"Ads_Interval": 120}}}])"),
              0)
        << flow.log;
    EXPECT_EQ(Eligible(), 0);
  }
}

}  // namespace
