/*
 * Runs the analytics and remote-configuration manager on an in-memory store and a temporary data
 * folder, then checks the stored values, the log and the recorded events. Remote values reach the
 * store in steps: handling a fetch copies the values that were active before it, the new ones are
 * activated some frames later, and a further FetchDataConfig call copies those. Tests therefore
 * step frames until a key or log line appears before they look at the store.
 */
#include "services/FirebaseManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/local_analytics.h"
#include "engine/services/service_clients.h"
#include "engine/store/prefs.h"
#include "engine/services/temp_data_dir.h"

namespace {

class FirebaseManagerTest : public ::testing::Test {
 protected:
  FirebaseManagerTest() { ink::Prefs::UseMemory(); }

  // One run of the game's analytics start-up, ending once the first fetch has been
  // handled (the remote values copied into the store).
  struct Run {
    // The object is created in the constructor body, when the engine member already exists. The
    // manager pointer is usable only as long as this Run, because the engine goes away with it.
    Run() {
      manager = engine.CreateObject("Firebase")->AddComponent<FirebaseManager>();
    }
    // Detects the end of the fetch by the presence of a key, so the store must not hold
    // "Ads_Resume" beforehand or the wait would be over before any fetch. Tests that start another
    // run reset the store first.
    bool UntilFetchHandled() {
      return FramesUntil(engine, [] { return ink::Prefs::HasKey("Ads_Resume"); });
    }
    ink::Engine engine;
    FirebaseManager* manager = nullptr;
  };

  // Belongs to the fixture and not to Run, so files written by one run are still there for the
  // next one in the same test.
  TempDataDir dir;
};

TEST(FirebaseManager, LevelStringPadsToThreeDigits) {
  struct Case {
    int index;
    const char* tag;
  } cases[] = {{0, "000"}, {9, "009"}, {10, "010"}, {99, "099"}, {100, "100"}, {200, "200"}, {299, "299"}};
  for (const auto& c : cases) EXPECT_EQ(FirebaseManager::GetLevelString(c.index), c.tag) << c.index;
}

TEST_F(FirebaseManagerTest, LevelEventsGoToAnalyticsWithTheirDiagnosticLine) {
  Run run;
  ink::LogCapture log;
  // No frame has been stepped yet, so these events go out before start-up has finished. The index
  // is padded into the event name: 12 gives win_level_012.
  run.manager->FirebaseStartLevelEvent(0);
  run.manager->FirebaseWinLevelEvent(12);

  EXPECT_TRUE(log.Has("-------------start_level_000---Start Level---0"));
  EXPECT_TRUE(log.Has("-------------win_level_012---Win Level---0"));
  auto lines = dir.Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u) << "sent before the service is initialised all the same";
  EXPECT_EQ(lines[0]["name"], "start_level_000");
  EXPECT_EQ(lines[0]["params"], (ink::Json{{"event", 0}}));
  EXPECT_EQ(lines[1]["name"], "win_level_012");
}

TEST_F(FirebaseManagerTest, AFetchStoresTheValuesActiveBeforeItAndTheNextRunStartsWithTheNewOnes) {
  dir.Write("remote_config.json", R"({"Ads_Interval": 7, "Ads_Resume": true, "Internet_Check": true})");
  {
    Run first;
    ink::LogCapture log;
    ASSERT_TRUE(first.UntilFetchHandled());
    EXPECT_TRUE(log.Has("Retching data..."));
    auto* analytics = dynamic_cast<ink::services::LocalAnalytics*>(&ink::services::Analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->sessionTimeout(), std::chrono::minutes(30));
    // The fallback of 25 differs from both 120 and 7, so a missing key cannot pass for a stored
    // value.
    EXPECT_EQ(ink::Prefs::GetInt("Ads_Interval", 25), 120) << "the shipped values were active before this fetch";
    EXPECT_EQ(ink::Prefs::GetInt("Ads_Resume"), 0);

    // Activation ends later than the copy made by the fetch, so the test waits for its log line;
    // copying earlier could still yield 120.
    ASSERT_TRUE(FramesUntil(first.engine, [&] { return log.HasPart("Remote data loaded and ready (last fetch time "); }));
    first.manager->FetchDataConfig();  // as the pacing does before each decision
    EXPECT_EQ(ink::Prefs::GetInt("Ads_Interval", 25), 7);
    EXPECT_EQ(ink::Prefs::GetInt("Ads_Resume"), 1);
    // The internet switch has a copy call of its own; FetchDataConfig is checked here only for the
    // two ad values.
    first.manager->FetchDataOfInternetChecking();
    EXPECT_EQ(ink::Prefs::GetInt("Internet_Check"), 1);
  }
  // Empties the store, so the 7 seen by the second run can only have come from the data folder.
  ink::Prefs::UseMemory();
  Run second;
  ASSERT_TRUE(second.UntilFetchHandled());
  EXPECT_EQ(ink::Prefs::GetInt("Ads_Interval", 25), 7) << "activated values are kept in the data folder";
}

TEST_F(FirebaseManagerTest, MissingOrBadRemoteValuesNeverCrashTheCopy) {
  // A value of the wrong kind is stored as 0: the string "30" is not parsed, and 7.5 is not cut to
  // 7. 4294967296 is 2^32, too large for 32 bits, so the copy leaves the earlier 40 in place,
  // while -2147483648 is the smallest 32-bit value and passes unchanged.
  struct Case {
    const char* file;  // null: no file
    int interval;      // what "Ads_Interval" holds after a copy over 40
    const char* line;  // a line expected in the log, or null
  } cases[] = {
      {nullptr, 120, nullptr},  // the game's shipped values are served
      {"{broken", 120, "Fetch failed for unknown reason"},  // the shipped values hold
      {"{}", 120, nullptr},
      {R"({"Ads_Interval": "30", "Ads_Resume": "yes"})", 0, nullptr},
      {R"({"Ads_Interval": 7.5})", 0, nullptr},
      {R"({"Ads_Interval": 4294967296})", 40, "does not fit 32 bits"},
      {R"({"Ads_Interval": -2147483648})", INT32_MIN, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    // Both files have to go: the second keeps activated values between runs, and those of an
    // earlier row would otherwise replace the shipped 120.
    std::filesystem::remove(dir.File("remote_config.json"));
    std::filesystem::remove(dir.File("remote_config_active.json"));
    if (c.file) dir.Write("remote_config.json", c.file);
    ink::Prefs::UseMemory();
    ink::LogCapture log;
    Run run;
    ASSERT_TRUE(run.UntilFetchHandled());
    run.engine.RunFrames(3);  // the activation, if any
    // 40 is neither the shipped value nor a conversion result, so finding it afterwards shows that
    // the copy skipped the key.
    ink::Prefs::SetInt("Ads_Interval", 40);
    run.manager->FetchDataConfig();
    run.manager->FetchDataOfInternetChecking();
    EXPECT_EQ(ink::Prefs::GetInt("Ads_Interval", 25), c.interval);
    // Reading with -1 as fallback tells a stored 0 from a missing key.
    EXPECT_EQ(ink::Prefs::GetInt("Ads_Resume", -1), 0);
    EXPECT_EQ(ink::Prefs::GetInt("Internet_Check", -1), 0);
    if (c.line) {
      EXPECT_TRUE(log.HasPart(c.line)) << c.line;
    }
  }
}

TEST_F(FirebaseManagerTest, AThrottledFetchLogsItsEndAndStillRefreshesTheStore) {
  dir.Write("remote_config.json", R"({"Ads_Interval": 7})");
  Run run;
  auto& clock = run.engine.Service<ink::services::UtcClock>();
  // The clock stays at midnight while engine time runs on, so all the fetches fall within the same
  // hour and the throttle ends at exactly 01:00:00.
  clock.Freeze(std::chrono::sys_days(std::chrono::year(2026) / 12 / 23));
  ASSERT_TRUE(run.UntilFetchHandled());
  // The start-up fetch and these four make five. Running a second after each gives it time to
  // finish before the next request.
  for (int i = 0; i < 4; ++i) {
    run.manager->FetchRemoteData();
    run.engine.RunSeconds(1);
  }
  // A marker value: only a copy of the active values can turn 99 back into 7, even though the
  // throttled fetch brings nothing new.
  ink::Prefs::SetInt("Ads_Interval", 99);
  ink::LogCapture log;
  run.manager->FetchRemoteData();  // the sixth within the hour
  ASSERT_TRUE(FramesUntil(run.engine, [&] { return log.HasPart("Fetch throttled until "); }));
  EXPECT_TRUE(log.Has("Fetch throttled until 2026-12-23 01:00:00"));
  EXPECT_EQ(ink::Prefs::GetInt("Ads_Interval"), 7) << "refreshed from the active values";
}

TEST_F(FirebaseManagerTest, FailedDependencyCheckLogsOnceAndFetchesNothing) {
  dir.Write("settings.json", R"({"analytics_dependency_status": "UnavailableMissing"})");
  ink::LogCapture log;
  Run run;
  ASSERT_TRUE(FramesUntil(run.engine, [&] { return log.HasPart("Could not resolve"); }));
  // Keeps running after the failure is logged, so that a fetch started late would still be caught
  // by the checks below.
  run.engine.RunSeconds(2);
  EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(log.Has("Retching data..."));
  EXPECT_FALSE(run.manager->IsInitialised());
  EXPECT_FALSE(ink::Prefs::HasKey("Ads_Interval"));
}

TEST_F(FirebaseManagerTest, ASecondManagerLeavesTheInstanceAlone) {
  Run run;
  FirebaseManager* second = run.engine.CreateObject("Firebase 2")->AddComponent<FirebaseManager>();
  EXPECT_EQ(FirebaseManager::Instance.get(), run.manager);
  EXPECT_NE(second, run.manager);
  EXPECT_TRUE(run.manager->gameObject()->keepAcrossLoads());
}

}  // namespace
