/*
 * Drives the simulated ad service through loads, shows and closes, and compares the sequence of
 * events it raises. The fixture turns each callback into a word in events, while a recording
 * presenter notes in shown what it was asked to put on screen. Results arrive as frames run, so
 * most steps are followed by Run with a time chosen just under or over a limit. Those limits come
 * from Quick().
 */
#include "engine/services/simulated_ad_mediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_data_dir.h"

namespace ink::services {
namespace {

// A presenter that only remembers what it was asked to show.
class RecordingPresenter final : public AdPresenter {
 public:
  // The ad service owns the presenter, so the calls go into a list owned by the fixture, where the
  // test can still read them.
  explicit RecordingPresenter(std::vector<std::string>& shown) : shown_(shown) {}
  void ShowInterstitial(SimulatedAdMediation&) override { shown_.push_back("interstitial"); }
  void ShowRewardedVideo(SimulatedAdMediation&) override { shown_.push_back("rewarded"); }
  void HideFullScreen() override { shown_.push_back("hidden"); }
  void SetBannerVisible(bool visible) override { shown_.push_back(visible ? "banner on" : "banner off"); }

 private:
  std::vector<std::string>& shown_;
};

class SimulatedAdMediationTest : public ::testing::Test {
 protected:
  // Replaces the service and its callbacks but leaves events and shown as they are. With
  // playerViews false a shown ad plays and closes by itself; with true a rewarded video stays up
  // until the test closes it.
  void Make(AdSimulationSettings s, bool playerViews = false) {
    ads = std::make_unique<SimulatedAdMediation>(s, engine.Service<MainThreadQueue>(), [playerViews] { return playerViews; },
                                                 std::make_unique<RecordingPresenter>(shown));
    auto& e = ads->Events();
    e.onInterstitialAdReady = [this] { events.push_back("ready"); };
    e.onInterstitialAdReadyInfo = [this](const AdInfo&) { events.push_back("ready+"); };
    e.onInterstitialAdLoadFailed = [this](const AdError&) { events.push_back("load failed"); };
    e.onInterstitialAdOpened = [this] { events.push_back("opened"); };
    e.onInterstitialAdShowSucceeded = [this] { events.push_back("shown"); };
    e.onInterstitialAdShowFailed = [this](const AdError&) { events.push_back("show failed"); };
    e.onInterstitialAdClosed = [this] { events.push_back("closed"); };
    e.onRewardedVideoAvailabilityChanged = [this](bool a) { events.push_back(a ? "available" : "unavailable"); };
    e.onRewardedVideoAdOpened = [this] { events.push_back("opened"); };
    e.onRewardedVideoAdStarted = [this] { events.push_back("started"); };
    e.onRewardedVideoAdEnded = [this] { events.push_back("ended"); };
    e.onRewardedVideoAdRewarded = [this](const std::string&) { events.push_back("rewarded"); };
    e.onRewardedVideoAdShowFailed = [this](const AdError&) { events.push_back("show failed"); };
    e.onRewardedVideoAdClosed = [this] { events.push_back("closed"); };
    // The revenue may be absent, and that case gets its own word so the sequences can tell the two
    // apart.
    e.onImpressionDataReady = [this](const ImpressionData& d) {
      events.push_back(d.revenue ? "impression" : "impression without revenue");
    };
  }
  void Run(double seconds) { engine.RunSeconds(seconds); }
  static AdSimulationSettings Quick() {
    AdSimulationSettings s;
    s.loadDelay = 0.5;
    s.videoSeconds = 2;
    s.interstitialSeconds = 1;
    // Zero turns the gaps off, so every impression carries revenue unless a test sets another
    // number.
    s.noRevenueEvery = 0;
    return s;
  }
  // Brings a rewarded video to the loaded state and forgets the events on the way, so a test sees
  // only what its show causes. The 0.6 s lies past the 0.5 s load delay. A failed ASSERT leaves
  // this helper only, not the calling test.
  void LoadRewarded() {
    ads->LoadRewardedVideo();
    Run(0.6);
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    events.clear();
  }

  TempDataDir dir;
  Engine engine;
  std::vector<std::string> events;
  std::vector<std::string> shown;
  // Declared last and so destroyed first, while the queue it uses and the lists its callbacks and
  // presenter write to still exist.
  std::unique_ptr<SimulatedAdMediation> ads;
};

TEST_F(SimulatedAdMediationTest, LoadsEndAfterTheDelayAndFailAsConfigured) {
  AdSimulationSettings s = Quick();
  // The count is used up by loads: the first fails, the second succeeds.
  s.interstitialLoadFailures = 1;
  Make(s);
  ads->LoadInterstitial();
  // 0.4 s is short of the 0.5 s delay; the 0.2 s after it makes 0.6 and ends the load.
  Run(0.4);
  EXPECT_TRUE(events.empty());
  Run(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"load failed"}));
  ads->LoadInterstitial();
  Run(0.6);
  EXPECT_EQ(events.back(), "ready+");
  EXPECT_TRUE(ads->IsInterstitialReady());

  // At a fill rate of 0 no load finds an ad, whatever the failure counts say.
  s.fillRate = 0;
  Make(s);
  ads->LoadRewardedVideo();
  Run(0.6);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

TEST_F(SimulatedAdMediationTest, ScriptedInterstitialOpensThenClosesAfterItsTime) {
  Make(Quick());
  ads->LoadInterstitial();
  Run(0.6);
  events.clear();
  ads->ShowInterstitial();
  // The loaded ad is spent by the call itself, before a frame has run, so it cannot be shown
  // twice.
  EXPECT_FALSE(ads->IsInterstitialReady());
  EXPECT_EQ(ads->showing(), SimulatedAdMediation::Showing::Interstitial);
  Run(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "shown", "impression"}));
  // 1.1 s since the show, past the interstitial's 1 s.
  Run(0.6);
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(shown, (std::vector<std::string>{"interstitial", "hidden"}));
}

TEST_F(SimulatedAdMediationTest, RewardedViewerDecidesTheEvents) {
  // Expected sequences in full, order included. The video becomes unavailable as soon as it opens,
  // since showing uses it up, and a failed show uses it up too. The reward comes after the end of
  // the video and before the close; closing early drops both the end and the reward.
  struct Case {
    RewardedViewer viewer;
    std::vector<std::string> events;
  } cases[] = {
      {RewardedViewer::Watch,
       {"opened", "unavailable", "started", "impression", "ended", "rewarded", "closed"}},
      {RewardedViewer::CloseEarly, {"opened", "unavailable", "started", "impression", "closed"}},
      {RewardedViewer::ShowFails, {"show failed", "unavailable"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.viewer));
    AdSimulationSettings s = Quick();
    s.rewarded = c.viewer;
    Make(s);
    LoadRewarded();
    ads->ShowRewardedVideo();
    Run(3.0);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ads->showing(), SimulatedAdMediation::Showing::Nothing);
  }
}

TEST_F(SimulatedAdMediationTest, PlayerClosingBeforeTheCountdownEndsEarnsNothing) {
  Make(Quick(), /*playerViews=*/true);
  LoadRewarded();
  ads->ShowRewardedVideo();
  Run(1.0);
  // Two seconds of video less the one that ran; the tolerance allows for time moving in whole
  // frames.
  EXPECT_NEAR(ads->RewardSecondsLeft(), 1.0, 0.05);
  ads->CloseRewardedVideo();
  // Runs past the moment the countdown would have ended, so a reward still waiting in the queue
  // would be caught.
  Run(2.0);
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded"), 0);

  LoadRewarded();
  ads->ShowRewardedVideo();
  // Just past the 2 s video: the reward is earned without closing, but the ad stays up.
  Run(2.1);
  EXPECT_EQ(events.back(), "rewarded");
  EXPECT_EQ(ads->showing(), SimulatedAdMediation::Showing::RewardedVideo) << "the player still has to close it";
  ads->CloseRewardedVideo();
  Run(0.1);
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(SimulatedAdMediationTest, EveryNthImpressionCarriesNoRevenue) {
  AdSimulationSettings s = Quick();
  s.noRevenueEvery = 2;
  s.interstitialSeconds = 0.1;
  Make(s);
  for (int i = 0; i < 2; ++i) {
    ads->LoadInterstitial();
    Run(0.6);
    ads->ShowInterstitial();
    // Longer than the 0.1 s ad, so it has closed before the next round loads and shows another.
    Run(0.3);
  }
  // Whole strings are compared, so "impression" does not also count the longer word. With every
  // second one lacking revenue, two shows give one of each.
  EXPECT_EQ(std::count(events.begin(), events.end(), "impression"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "impression without revenue"), 1);
}

TEST_F(SimulatedAdMediationTest, ShowingWithoutAnAdFails) {
  Make(Quick());
  ads->ShowInterstitial();
  ads->ShowRewardedVideo();
  Run(0.1);
  // A refused show is reported as an event and never reaches the presenter.
  EXPECT_EQ(events, (std::vector<std::string>{"show failed", "show failed"}));
  EXPECT_TRUE(shown.empty());

  // Started first so that the 0.6 s inside LoadRewarded finishes both loads; the events of both
  // are cleared there.
  ads->LoadInterstitial();
  LoadRewarded();
  ads->ShowRewardedVideo();
  ads->ShowInterstitial();
  Run(0.1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "show failed"), 1);
  EXPECT_TRUE(ads->IsInterstitialReady()) << "a show refused while another ad is up keeps the loaded ad";
}

TEST_F(SimulatedAdMediationTest, BannerShowsOnceLoadedAndDisplayed) {
  Make(Quick());
  ads->LoadBanner({}, BannerPosition::Bottom);
  // Asked for before the load has ended: the wish is remembered and takes effect when the banner
  // arrives.
  ads->DisplayBanner();
  EXPECT_FALSE(ads->bannerVisible());
  Run(0.6);
  EXPECT_TRUE(ads->bannerVisible());
  // Hiding works at once, with no frame in between.
  ads->HideBanner();
  EXPECT_FALSE(ads->bannerVisible());
  EXPECT_EQ(shown.back(), "banner off");
}

}  // namespace
}  // namespace ink::services
