/*
 * Exercises the adapter between the game and the ad mediation service by calling it directly and
 * firing the service's events by hand on a fake. Requests pass through the adapter to the fake,
 * and outcomes come back through its event handlers, which run the held reward callback, reload
 * ads, log, and write milestones to the attribution file. Events come in a plain family and one
 * that carries ad details, and which of the two has an effect differs from case to case. The fake
 * has to be installed before the adapter is created, since creation already initialises the
 * service.
 */
#include "services/IronSourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FakeAdMediation.h"
#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "engine/services/temp_data_dir.h"
#include "engine/store/prefs.h"
#include "services/IronSourceAdsManager.h"

namespace {

using ink::services::AdError;
using ink::services::AdInfo;
using ink::services::AdMediationEvents;
using ink::services::ImpressionData;

class IronSourceManagerTest : public ::testing::Test {
 protected:
  IronSourceManagerTest() { ink::Prefs::UseMemory(); }

  // Called by each test rather than by the fixture's constructor, so that a test can write
  // settings or open a log capture before the adapter starts up.
  void Create() {
    auto fakeAds = std::make_unique<FakeAdMediation>();
    // Taken before the move, which leaves the unique_ptr empty; the installed service owns the
    // fake from then on.
    fake = fakeAds.get();
    ink::services::ServiceClients::Current().Install(std::move(fakeAds));
    adapter = engine.CreateObject("Ads")->AddComponent<IronSourceManager>();
  }
  // Records what a reward callback receives.
  std::function<void(bool)> Recorder(std::vector<bool>& into) {
    // The callback keeps a reference to the caller's vector, so the vector must still exist
    // whenever a report can reach a callback the adapter holds.
    return [&into](bool earned) { into.push_back(earned); };
  }
  std::vector<std::string> AttributionEvents() const { return dir.Names("attribution.jsonl"); }
  // Counts exact names over the whole file, so the result covers everything sent since the test
  // began.
  size_t CountAttribution(const std::string& name) const {
    auto names = AttributionEvents();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }

  TempDataDir dir;
  ink::Engine engine;
  FakeAdMediation* fake = nullptr;
  IronSourceManager* adapter = nullptr;
};

TEST_F(IronSourceManagerTest, StartUpInitialisesTheServiceWithTheKeyFromSettingsNeverLoggedWhole) {
  dir.Write("settings.json", R"({"ads_app_key": "1a2b3c4d5", "attribution_host": "attr.example.test"})");
  ink::LogCapture log;
  Create();
  // The vectors are compared in order: consent and both metadata entries have to reach the service
  // before Init, and network tracking is switched on after it.
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"ValidateIntegration", "SetConsent true",
                                                   "SetMetaData do_not_sell=false",
                                                   "SetMetaData is_child_directed=false", "Init",
                                                   "ShouldTrackNetworkState true"}));
  EXPECT_EQ(fake->appKey, "1a2b3c4d5");
  EXPECT_EQ(fake->interstitialLoads.size(), 1u);
  EXPECT_EQ(fake->rewardedLoads, 1);
  EXPECT_EQ(fake->bannerLoads, 0) << "the pacing component loads the banner when it starts";
  EXPECT_TRUE(log.HasPart("=======>App ID: "));
  // The App ID line is written to the log, so the search covers that line too and shows that the
  // full key does not appear in it.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("1a2b3c4d5"), std::string::npos) << line.text;

  // Used only to get a line into the attribution file, whose entries carry the configured host. A
  // null callback is accepted even though no video is available.
  adapter->ShowReward(nullptr);
  auto lines = dir.Lines("attribution.jsonl");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["host"], "attr.example.test");
  EXPECT_EQ(lines[0]["debug"], true);
}

// The desktop's usual set-up: neither setting, each said once in the log file and never as
// a warning, which the terminal would show.
TEST_F(IronSourceManagerTest, MissingSettingsAreNotedInTheLogOnly) {
  // Opened before Create because the two notes are written while the adapter starts up.
  ink::LogCapture log;
  Create();
  for (const char* part : {"attribution_host is not set", "ads_app_key is not set"}) {
    SCOPED_TRACE(part);
    const auto line = std::find_if(log.lines().begin(), log.lines().end(),
                                   [&](const ink::LogLine& l) { return l.text.find(part) != std::string::npos; });
    // The iterator is dereferenced on the next line, so a missing entry has to end the test here.
    ASSERT_NE(line, log.lines().end());
    EXPECT_EQ(line->level, ink::LogLevel::Info);
  }
}

TEST_F(IronSourceManagerTest, RewardWithoutAVideoReportsFalseBeforeReturning) {
  Create();
  ink::LogCapture log;
  std::vector<bool> got;
  // With no video available the answer is given inside this call and the callback is let go, so
  // the caller must be ready for it before ShowReward returns.
  adapter->ShowReward(Recorder(got));
  EXPECT_EQ(got, std::vector<bool>{false});
  EXPECT_FALSE(adapter->HasRewardedCallback());
  // One load comes from start-up and one from this request.
  EXPECT_EQ(fake->rewardedLoads, 2) << "a load is asked for";
  EXPECT_TRUE(log.Has("===> IronSource: Ads Rewarded not ready"));
  // The event marks that a reward was asked for, so it is sent even though nothing could be shown.
  EXPECT_EQ(CountAttribution("af_rewarded_ad_eligible"), 1u);
}

TEST_F(IronSourceManagerTest, RewardIsReportedOnceByTheServiceOutcome) {
  // Only the plain rewarded and show-failed events settle a request. Closing early gives the
  // caller neither true nor false, so game code must not wait for a false in that case, and the
  // reward event of the ad-info family does not reach the callback.
  struct Case {
    const char* outcome;
    std::function<void(AdMediationEvents&)> fire;
    std::vector<bool> expected;
  } cases[] = {
      {"earned", [](AdMediationEvents& e) { e.onRewardedVideoAdRewarded("DefaultRewardedVideo"); }, {true}},
      {"show failed", [](AdMediationEvents& e) { e.onRewardedVideoAdShowFailed(AdError{520, "x"}); }, {false}},
      {"closed early", [](AdMediationEvents& e) { e.onRewardedVideoAdClosed(); }, {}},
      {"earned in the ad-info family only",
       [](AdMediationEvents& e) { e.onRewardedVideoAdRewardedInfo("DefaultRewardedVideo", AdInfo{}); }, {}},
  };
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    // Without an available video ShowReward would answer false at once, and the events fired below
    // would find no callback to settle.
    fake->rewardedAvailable = true;
    std::vector<bool> got;
    adapter->ShowReward(Recorder(got));
    EXPECT_TRUE(got.empty()) << "nothing before the service reports";
    c.fire(fake->events);
    c.fire(fake->events);  // a repeated report finds no callback held
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_EQ(fake->rewardedShows, 4);
}

// The adapter holds one reward callback at a time. The replaced caller hears nothing, not even
// false, so a state that waits for its answer would stay as it is.
TEST_F(IronSourceManagerTest, ASecondRewardRequestReplacesTheFirstWithoutCallingIt) {
  Create();
  std::vector<bool> first, second;
  fake->rewardedAvailable = true;
  adapter->ShowReward(Recorder(first));
  fake->rewardedAvailable = true;
  adapter->ShowReward(Recorder(second));
  fake->events.onRewardedVideoAdRewarded("DefaultRewardedVideo");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(IronSourceManagerTest, InterstitialCallbackRunsInTheSameCallReadyOrNot) {
  Create();
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "ready" : "not ready");
    fake->interstitialReady = ready;
    const int shows = fake->interstitialShows;
    const size_t loads = fake->interstitialLoads.size();
    ink::LogCapture log;
    int calls = 0;
    // No service event is fired in this test, so the callback depends on the request alone and not
    // on the ad being closed: the game goes on while an ad may still be showing.
    adapter->ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fake->interstitialShows, shows + (ready ? 1 : 0));
    // A ready ad is shown without a new load; an ad that is not ready costs exactly one load
    // request.
    EXPECT_EQ(fake->interstitialLoads.size(), loads + (ready ? 0 : 1));
    EXPECT_TRUE(log.Has(ready ? "====> Show Ad Inter" : "Ironsource Interstitial Ads not ready"));
  }
  EXPECT_EQ(CountAttribution("af_inters_ad_eligible"), 2u);
}

TEST_F(IronSourceManagerTest, RetryDelayDoublesUpToSixtyFourSeconds) {
  // The delay is 2 to the power of the attempt, with the exponent held at 6: attempt 3 gives 8 s,
  // attempt 6 gives 64 s, and attempt 20 still gives 64 s.
  struct Case {
    int attempt;
    float seconds;
  } cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {20, 64}};
  for (const auto& c : cases) EXPECT_EQ(IronSourceManager::InterstitialRetryDelay(c.attempt), c.seconds) << c.attempt;
}

TEST_F(IronSourceManagerTest, FailedInterstitialLoadsAreRetriedLaterAndAReadyAdStartsTheSeriesAgain) {
  Create();
  // Reports a failed load and returns how many engine seconds pass until the next load request.
  // The fake stores the time of each load, so the last entry minus the time of failure is the
  // delay. The 2000 frames of 0.05 s cover 100 s, more than the longest delay of 64 s; -1 means
  // that no load came.
  auto failAndMeasure = [&] {
    const size_t loads = fake->interstitialLoads.size();
    const double failedAt = engine.time();
    fake->events.onInterstitialAdLoadFailed(AdError{509, "No Fill"});
    for (int i = 0; i < 2000 && fake->interstitialLoads.size() == loads; ++i) engine.Frame(0.05);
    return fake->interstitialLoads.size() == loads ? -1.0 : fake->interstitialLoads.back() - failedAt;
  };
  // Each call adds a failure to the series, so the delay grows from one to the next. The tolerance
  // of 0.06 is a little more than one 0.05 s frame, because a retry can only happen on a frame.
  for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) EXPECT_NEAR(failAndMeasure(), expected, 0.06);
  // A ready ad sets the attempt count back to 0, so the next failure waits 2 s again instead of 64
  // s.
  fake->events.onInterstitialAdReady();
  EXPECT_EQ(adapter->InterstitialRetryAttempt(), 0);
  EXPECT_NEAR(failAndMeasure(), 2.0, 0.06);
  // Eight loads failed and one became ready; only the ready one sends this event.
  EXPECT_EQ(CountAttribution("af_inters_api_called"), 1u);
}

TEST_F(IronSourceManagerTest, ClosedInterstitialResetsRetriesLoadsAgainAndStampsThePacingClock) {
  Create();
  auto* pacing = adapter->gameObject()->AddComponent<IronSourceAdsManager>();
  ASSERT_NE(pacing, nullptr);
  // Adding the pacing component has already stored a stamp. It is blanked so that a stamp found at
  // the end must come from the close.
  ink::Prefs::SetString(IronSourceAdsManager::TIME_OF_AD_INTER, "");
  // Raises the attempt count above 0, so that the reset checked after the close is a real change.
  fake->events.onInterstitialAdLoadFailed(AdError{509, "No Fill"});
  const size_t loads = fake->interstitialLoads.size();
  fake->events.onInterstitialAdClosed();
  EXPECT_EQ(adapter->InterstitialRetryAttempt(), 0);
  // No frame has run since the close, so the load is requested inside the handler and not after a
  // retry delay.
  EXPECT_EQ(fake->interstitialLoads.size(), loads + 1);
  EXPECT_FALSE(ink::Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER).empty());
}

TEST_F(IronSourceManagerTest, ImpressionRevenueGoesToAnalyticsAndAttributionOnlyWhenPresent) {
  Create();
  // The last field is the revenue. While it is empty the impression is dropped completely: no
  // analytics event, no attribution entry and no log line.
  ImpressionData data{"rewarded_video", "net", "Instance A", "42", std::nullopt};
  ink::LogCapture log;
  fake->events.onImpressionDataReady(data);
  EXPECT_TRUE(dir.Lines("analytics.jsonl").empty());
  EXPECT_TRUE(AttributionEvents().empty());
  EXPECT_FALSE(log.HasPart("====> "));

  // With a revenue the same impression goes to both receivers: analytics gets it as an
  // ad_impression event with the amount in USD, and attribution gets a separate ad_revenue entry
  // that carries the fourth field, "42", as the ad unit.
  data.revenue = 0.0125;
  fake->events.onImpressionDataReady(data);
  EXPECT_TRUE(log.Has("====> Impression Data Value Double 0.0125"));
  EXPECT_TRUE(log.Has("====> Af AdRevenue: net - Double - 0.0125"));
  auto impressions = dir.Lines("analytics.jsonl");
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0]["name"], "ad_impression");
  // Searches the raw text so that the order of the parameters is checked along with their values.
  EXPECT_NE(dir.Read("analytics.jsonl")
                .find(R"("params":{"ad_platform":"ironSource","ad_source":"net","ad_unit_name":"Instance A",)"
                      R"("ad_format":"rewarded_video","currency":"USD","value":0.0125})"),
            std::string::npos)
      << "the six parameters in their order";
  auto revenue = dir.Lines("attribution.jsonl");
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0]["type"], "ad_revenue");
  EXPECT_EQ(revenue[0]["network"], "net");
  EXPECT_EQ(revenue[0]["mediation_network"], 2);
  EXPECT_EQ(revenue[0]["additional"], (ink::Json{{"ad_unit", "42"}}));
}

TEST_F(IronSourceManagerTest, HandlersLogTheirLinesAndSendTheirMilestones) {
  Create();
  const AdInfo info{"interstitial", "netA", "Inst", "7"};
  const AdError error{509, "No Fill"};
  // Milestones are tied to the ad-info family: an opened interstitial sends af_inters_displayed
  // through onInterstitialAdOpenedInfo, while the plain opened event only logs. Sending from both
  // would count one ad twice if the service reports it in both families.
  struct Case {
    std::function<void(AdMediationEvents&)> fire;
    std::string line;
    std::string attribution;  // empty: none
  } cases[] = {
      {[](AdMediationEvents& e) { e.onSdkInitializationCompleted(); }, "===> IronSource: I got SdkInitializationCompletedEvent", ""},
      {[&](AdMediationEvents& e) { e.onInterstitialAdShowFailed(error); }, "===> IronSource: InterstitialAdShowFailedEvent 509 : No Fill", ""},
      {[](AdMediationEvents& e) { e.onInterstitialAdOpened(); }, "===> IronSource: InterstitialAdOpenedEvent", ""},
      {[&](AdMediationEvents& e) { e.onInterstitialAdOpenedInfo(info); }, "===> IronSource: AdInfo InterstitialOnAdOpenedEvent adInfo: netA", "af_inters_displayed"},
      {[&](AdMediationEvents& e) { e.onInterstitialAdLoadFailedInfo(error); }, "===> IronSource: AdInfo InterstitialOnAdLoadFailed adError: 509 : No Fill", ""},
      {[&](AdMediationEvents& e) { e.onInterstitialAdShowFailedInfo(error, info); }, "===> IronSource: AdInfo InterstitialOnAdShowFailedEvent adInfo: netA adError: 509 : No Fill", ""},
      {[&](AdMediationEvents& e) { e.onRewardedVideoAdShowFailed(error); }, "===> IronSource: RewardedVideoAdShowFailedEvent", ""},
      {[&](AdMediationEvents& e) { e.onRewardedVideoAdOpenedInfo(info); }, "===> IronSource: AdInfo RewardedVideoOnAdOpenedEvent adInfo: netA", "af_rewarded_ad_displayed"},
      {[&](AdMediationEvents& e) { e.onRewardedVideoAdAvailableInfo(info); }, "===> IronSource: AdInfo RewardedVideoOnAdAvailable adInfo: netA", "af_rewarded_api_called"},
      {[](AdMediationEvents& e) { e.onRewardedVideoAdUnavailableInfo(); }, "===> IronSource: AdInfo RewardedVideoOnAdUnavailable", ""},
      {[&](AdMediationEvents& e) { e.onRewardedVideoAdShowFailedInfo(error, info); }, "===> IronSource: AdInfo RewardedVideoOnAdShowFailedEvent adError: 509 : No Fill adInfo: netA", ""},
      {[&](AdMediationEvents& e) { e.onBannerAdLoadFailed(error); }, "===> IronSource: BannerAdLoadFailedEvent 509 : No Fill", ""},
      {[&](AdMediationEvents& e) { e.onBannerAdLeftApplicationInfo(info); }, "===> IronSource: AdInfo BannerOnAdLeftApplicationEvent netA", ""},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so that a line logged by an earlier event cannot satisfy this
    // one.
    ink::LogCapture log;
    const size_t before = AttributionEvents().size();
    c.fire(fake->events);
    EXPECT_TRUE(log.Has(c.line)) << c.line;
    auto after = AttributionEvents();
    if (c.attribution.empty()) {
      EXPECT_EQ(after.size(), before) << c.line;
    } else {
      // Ends the test if the count is wrong, because the next line reads the last entry and would
      // otherwise compare an event from an earlier row.
      ASSERT_EQ(after.size(), before + 1) << c.line;
      EXPECT_EQ(after.back(), c.attribution);
    }
  }
}

TEST_F(IronSourceManagerTest, BannerLoadsAtTheBottomAndAFailedLoadAsksAgainAtOnce) {
  Create();
  adapter->ShowBannerFirstLoad();
  // Creation requests no banner, so the count starts at 0 and this is the first load.
  EXPECT_EQ(fake->bannerLoads, 1);
  EXPECT_TRUE(fake->bannerShown);
  EXPECT_EQ(fake->lastBannerSize.description, "SMART");
  EXPECT_TRUE(fake->lastBannerSize.adaptive);
  EXPECT_EQ(fake->lastBannerPosition, ink::services::BannerPosition::Bottom);
  // The new load is requested inside the handler, without the growing delay that failed
  // interstitial loads get.
  fake->events.onBannerAdLoadFailedInfo(AdError{509, "No Fill"});
  EXPECT_EQ(fake->bannerLoads, 2);
  // A failure reported in both families thus leads to one new load; if this handler loaded as
  // well, it would lead to two.
  fake->events.onBannerAdLoadFailed(AdError{509, "No Fill"});
  EXPECT_EQ(fake->bannerLoads, 2) << "the plain family only logs";
}

}  // namespace
