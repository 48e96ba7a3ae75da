/*
 * Checks when the pacing component lets a screen transition or a regained focus ask for an
 * interstitial. The clock is frozen and moved by hand relative to one launch instant, and a fake
 * mediation service records what it is asked to show. Creating the component stamps the current
 * time in the store, a transition compares the clock with that stamp plus the stored interval, and
 * closing an ad moves the stamp. Requests are counted through the attribution file, so one made
 * while no ad is ready counts too.
 */
#include "services/IronSourceAdsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "FakeAdMediation.h"
#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "engine/services/temp_data_dir.h"
#include "engine/services/utc_clock.h"
#include "engine/store/prefs.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"
#include "services/UtcStamp.h"

namespace {

using namespace std::chrono_literals;

class IronSourceAdsManagerTest : public ::testing::Test {
 protected:
  IronSourceAdsManagerTest() {
    ink::Prefs::UseMemory();
    // Has to happen before Create, because the component stamps the clock's time as soon as it is
    // added.
    clock().Freeze(launch);
    auto fakeAds = std::make_unique<FakeAdMediation>();
    // Keeps a plain pointer for the tests before ownership moves to the installed service;
    // afterwards the unique_ptr here is empty.
    fake = fakeAds.get();
    ink::services::ServiceClients::Current().Install(std::move(fakeAds));
  }

  // The long-lived ads object, as the game scene holds it. A returning user has
  // launched the game before.
  void Create(bool returningUser = true) {
    // The marker must be in the store before the component is added: creation reads it to tell a
    // first launch and then writes it itself.
    if (returningUser) ink::Prefs::SetInt(IronSourceAdsManager::FIRST_TIME_USER_PLAYED, 1);
    ink::GameObject* g = engine.CreateObject("Ads");
    g->AddComponent<IronSourceManager>();
    pacing = g->AddComponent<IronSourceAdsManager>();
  }
  ink::services::UtcClock& clock() { return engine.Service<ink::services::UtcClock>(); }
  // Sets the time outright instead of adding to it: At(0s) returns to launch, and a negative value
  // lies before it.
  void At(std::chrono::seconds sinceLaunch) { clock().Freeze(launch + sinceLaunch); }
  // Whether a screen transition now hands over to the adapter; its callback must run once.
  bool TransitionAsks() {
    // The attribution file grows throughout a test, so only the difference between two counts
    // shows whether this transition asked.
    const size_t before = Eligible();
    int calls = 0;
    pacing->ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    return Eligible() > before;
  }
  size_t Eligible() const {
    auto names = dir.Names("attribution.jsonl");
    return static_cast<size_t>(std::count(names.begin(), names.end(), "af_inters_ad_eligible"));
  }

  const ink::services::UtcTime launch = std::chrono::sys_days(std::chrono::year(2026) / 12 / 23) + 12h;
  // Declared before the engine and so destroyed after it, which keeps the folder in place for as
  // long as the engine exists.
  TempDataDir dir;
  ink::Engine engine;
  FakeAdMediation* fake = nullptr;
  IronSourceAdsManager* pacing = nullptr;
};

TEST_F(IronSourceAdsManagerTest, TimePassedIsAtLeastTheIntervalSinceAParseableStamp) {
  const std::string stamp = FormatUtcStamp(launch);
  // The limit is inclusive: with an interval of 25, 25 s is enough and 24 s is not. An interval of
  // 0 still requires that the clock is not behind the stamp, so -1 s fails. Text in any other form
  // gives false even with interval 0, including the same instant written in the American style.
  struct Case {
    std::string stamp;
    std::chrono::seconds now;  // since launch
    float interval;
    bool enough;
  } cases[] = {
      {stamp, 25s, 25, true},          {stamp, 24s, 25, false},        {stamp, 0s, 0, true},
      {stamp, -3600s, 25, false},      {stamp, -1s, 0, false},         {"", 1000s, 0, false},
      {"garbage", 1000s, 0, false},    {"12/23/2026 12:00:00 PM", 1000s, 0, false},
  };
  for (const auto& c : cases) {
    At(c.now);
    EXPECT_EQ(IronSourceAdsManager::IsTimeHadPassEnough(c.stamp, c.interval), c.enough)
        << "'" << c.stamp << "' at " << c.now.count() << " s, interval " << c.interval;
  }
}

TEST_F(IronSourceAdsManagerTest, CreationStampsTheClockAndMarksTheFirstLaunch) {
  Create(false);
  EXPECT_EQ(ink::Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), "2026-12-23 12:00:00");
  EXPECT_TRUE(ink::Prefs::HasKey(IronSourceAdsManager::FIRST_TIME_USER_PLAYED));
  // The marker is already stored at this point while the flag still reads false, so the flag
  // follows what was found at creation and not what the store holds now.
  EXPECT_FALSE(pacing->HadPlayOneTime());
  EXPECT_EQ(IronSourceAdsManager::Instance.get(), pacing);
}

TEST_F(IronSourceAdsManagerTest, OnTheFirstLaunchEverNoInterstitialBeforeALevelStarts) {
  Create(false);
  // 1000 s is far beyond the default interval of 25 s, so the refusal comes from the first-launch
  // rule alone. UserPlayedOneTime lifts it without the clock moving.
  At(1000s);
  EXPECT_FALSE(TransitionAsks());
  pacing->UserPlayedOneTime();
  EXPECT_TRUE(TransitionAsks());
}

TEST_F(IronSourceAdsManagerTest, TheStoredIntervalGovernsTransitions) {
  struct Case {
    std::optional<int> stored;  // "Ads_Interval"; none: absent, read as 25
    std::chrono::seconds at;
    bool asks;
  } cases[] = {
      {std::nullopt, 24s, false}, {std::nullopt, 25s, true}, {0, 0s, true},
      {10, 9s, false},            {10, 10s, true},
  };
  Create();
  for (const auto& c : cases) {
    if (c.stored)
      ink::Prefs::SetInt("Ads_Interval", *c.stored);
    else
      ink::Prefs::DeleteKey("Ads_Interval");
    // Each row measures from launch, so the clock must be back at launch here; the last statement
    // of the loop sees to that for the next row.
    pacing->StoreSecondOfAdsInterTime();  // at launch
    At(c.at);
    EXPECT_EQ(TransitionAsks(), c.asks) << (c.stored ? *c.stored : 25) << " s interval at " << c.at.count() << " s";
    At(0s);
  }
  // The clock stands at the stamp itself, so zero seconds have passed, which is enough for an
  // interval of 0.
  ink::Prefs::SetInt("Ads_Interval", 0);
  EXPECT_TRUE(TransitionAsks());
  EXPECT_TRUE(TransitionAsks()) << "with 0, every transition asks";
}

TEST_F(IronSourceAdsManagerTest, AClockSetBackBlocksUntilStampPlusIntervalAndAnUnparseableStampBlocks) {
  Create();
  // An hour before the stamp the elapsed time is -3600 s. Pacing is not reset by this; it opens
  // again once the clock reaches launch plus the default 25 s.
  At(-3600s);
  EXPECT_FALSE(TransitionAsks());
  At(24s);
  EXPECT_FALSE(TransitionAsks());
  At(25s);
  EXPECT_TRUE(TransitionAsks());

  ink::Prefs::SetString(IronSourceAdsManager::TIME_OF_AD_INTER, "12/23/2026 12:00:00 PM");
  // More than a day later the transition is still refused, since waiting does not help while the
  // stamp cannot be read.
  At(100000s);
  EXPECT_FALSE(TransitionAsks());
}

TEST_F(IronSourceAdsManagerTest, OnlyAClosedInterstitialMovesTheStamp) {
  Create();
  // 30 s exceeds the default 25 s, so both transitions below are due. The stamp stays at launch
  // after the first, and moves to launch plus 30 s when the ad closes.
  At(30s);
  fake->interstitialReady = false;
  EXPECT_TRUE(TransitionAsks());
  EXPECT_EQ(ink::Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), FormatUtcStamp(launch))
      << "no ad was ready: the next transition asks again";
  fake->interstitialReady = true;
  EXPECT_TRUE(TransitionAsks());
  EXPECT_EQ(fake->interstitialShows, 1);
  fake->events.onInterstitialAdClosed();
  EXPECT_EQ(ink::Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), FormatUtcStamp(launch + 30s));
  // The clock has not moved since the close, so 0 of the 25 seconds have passed.
  EXPECT_FALSE(TransitionAsks()) << "the next one waits the whole interval";
}

TEST_F(IronSourceAdsManagerTest, RegainedFocusAsksForAnInterstitialWhenTheSwitchIsOn) {
  // The first row meets all three conditions, and each later row switches off exactly one of them:
  // focus, the stored switch, or being a returning user.
  struct Case {
    int resume;
    bool returningUser;
    bool focused;
    bool shows;
  } cases[] = {
      {1, true, true, true}, {1, true, false, false}, {0, true, true, false}, {1, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "resume " << c.resume << " returning " << c.returningUser << " focused " << c.focused);
    // Must precede Create, which reads the first-launch marker; one left by the previous row would
    // make a new user look like a returning one.
    ink::Prefs::DeleteAll();
    ink::Prefs::SetInt("Ads_Resume", c.resume);
    Create(c.returningUser);
    fake->interstitialReady = true;
    const int shows = fake->interstitialShows;
    ink::LogCapture log;
    engine.SetFocus(c.focused);  // a second after launch's stamp: no interval on this path
    EXPECT_EQ(fake->interstitialShows, shows + (c.shows ? 1 : 0));
    // The line reports the stored switch and not the outcome: the last row logs True and yet shows
    // nothing.
    if (c.focused) {
      EXPECT_TRUE(log.Has(c.resume ? "========Ad resume: True" : "========Ad resume: False"));
    }
    // Removes this row's component before the next row creates its own, so that a change of focus
    // is answered by one component at a time.
    ink::Destroy(pacing->gameObject());
    engine.Frame();
  }
}

TEST_F(IronSourceAdsManagerTest, CompletedLevelEventsOnlyForLevelsThreeToTen) {
  Create();
  // 2 and 11 lie just outside the range and 3 and 10 on its ends, so both limits count as inside.
  // The level is sent as text, "3", not as a number.
  for (int level : {2, 3, 10, 11}) pacing->LogAFEvent(level);
  auto lines = dir.Lines("attribution.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "af_completed_level_3");
  EXPECT_EQ(lines[0]["values"], (ink::Json{{"completed_level", "3"}}));
  EXPECT_EQ(lines[1]["name"], "af_completed_level_10");
}

TEST_F(IronSourceAdsManagerTest, StartShowsTheBannerAndReadsTheInternetCheckOnce) {
  // Only a stored 1 switches the check on; 2 counts as off, just like 0 or a missing key.
  struct Case {
    std::optional<int> stored;
    bool flag;
  } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    ink::Prefs::DeleteAll();
    if (c.stored) ink::Prefs::SetInt("Internet_Check", *c.stored);
    Create();
    ink::LogCapture log;
    engine.Frame();
    EXPECT_EQ(pacing->HadInternetCheck(), c.flag);
    EXPECT_TRUE(log.Has(c.flag ? "========>Internet check: True" : "========>Internet check: False"));
    EXPECT_TRUE(fake->bannerShown);
    // Stores the opposite of what was read, so a component that looked again in the next frame
    // would change its answer.
    ink::Prefs::SetInt("Internet_Check", c.flag ? 0 : 1);
    engine.Frame();
    EXPECT_EQ(pacing->HadInternetCheck(), c.flag) << "read once per run";
    ink::Destroy(pacing->gameObject());
    engine.Frame();
  }
}

TEST_F(IronSourceAdsManagerTest, ATransitionCopiesTheActivatedRemoteIntervalFirst) {
  dir.Write("remote_config.json", R"({"Ads_Interval": 7})");
  engine.CreateObject("Firebase")->AddComponent<FirebaseManager>();
  Create();
  ink::LogCapture log;
  ASSERT_TRUE(FramesUntil(engine, [&] { return log.HasPart("Remote data loaded and ready"); }));
  EXPECT_EQ(ink::Prefs::GetInt("Ads_Interval", 25), 120) << "the fetch copied what was active before it: the shipped values";
  // After 7 s the stored 120 would still refuse. The transition can ask only because it first
  // copies the activated 7 into the store and then compares.
  At(7s);
  EXPECT_TRUE(TransitionAsks());
  EXPECT_EQ(ink::Prefs::GetInt("Ads_Interval", 25), 7);
}

}  // namespace
