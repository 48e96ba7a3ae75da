/*
 * Runs the remote config back end on files in a temporary data folder and checks which values a
 * read sees: defaults, shipped, fetched or activated ones. A fetch ends some frames after it is
 * asked for, and its values are read only once an activation has landed on a later frame; they are
 * then kept on disk. A second instance over the same folder stands for a restart. Time comes from
 * a clock that a test can freeze, which the hourly fetch limit needs.
 */
#include "engine/services/local_remote_config.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "temp_data_dir.h"

namespace ink::services {
namespace {

using namespace std::chrono_literals;

class LocalRemoteConfigTest : public ::testing::Test {
 protected:
  // Each call builds a new instance over the same folder, so a second one finds what the first
  // kept. The clock is read through a lambda, so freezing or advancing it later also reaches an
  // instance already built; 0.1 is the fetch delay.
  std::unique_ptr<LocalRemoteConfig> Make() {
    return std::make_unique<LocalRemoteConfig>(dir.str(), engine.Service<MainThreadQueue>(),
                                               [this] { return clock.Now(); }, 0.1);
  }
  // Fetches and runs frames until the fetch has ended.
  ConfigInfo Fetch(LocalRemoteConfig& config) {
    bool done = false;
    config.FetchAsync(0s, [&] { done = true; });
    EXPECT_TRUE(FramesUntil(engine, [&] { return done; }));
    return config.Info();
  }
  void Activate(LocalRemoteConfig& config) {
    bool done = false;
    config.ActivateAsync([&](bool) { done = true; });
    EXPECT_TRUE(FramesUntil(engine, [&] { return done; }));
  }

  // Declared first so that the data path is set before the engine is constructed, and the folder
  // outlives both engine and clock.
  TempDataDir dir;
  Engine engine;
  UtcClock clock{engine};
};

TEST_F(LocalRemoteConfigTest, FetchOutcomeFollowsTheSourceFile) {
  // 200 KB of nested brackets: the JSON library copies and prints recursively.
  const std::string deep = "{\"Ads_Interval\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  struct Case {
    const char* content;  // null: no file
    LastFetchStatus status;
    // Compared only for failures; the success row just fills it in.
    FetchFailureReason reason;
    bool logsFile;
  } cases[] = {
      {nullptr, LastFetchStatus::Failure, FetchFailureReason::Error, false},
      {"{\"Ads_Interval\": ", LastFetchStatus::Failure, FetchFailureReason::Error, true},
      {"[1, 2]", LastFetchStatus::Failure, FetchFailureReason::Error, true},
      {deep.c_str(), LastFetchStatus::Failure, FetchFailureReason::Error, true},
      {"{\"Ads_Interval\": 7}", LastFetchStatus::Success, FetchFailureReason::Invalid, false},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters, or a failure in the deep case would print all 200 KB.
    SCOPED_TRACE(c.content ? std::string(c.content).substr(0, 40) : "(no file)");
    std::filesystem::remove(dir.File("remote_config.json"));
    if (c.content) dir.Write("remote_config.json", c.content);
    auto config = Make();
    LogCapture log;
    bool done = false;
    config->FetchAsync(0s, [&] { done = true; });
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Pending);
    engine.Frame(0.05);
    EXPECT_FALSE(done) << "the fetch takes its delay";
    ASSERT_TRUE(FramesUntil(engine, [&] { return done; }));
    EXPECT_EQ(config->Info().lastFetchStatus, c.status);
    if (c.status == LastFetchStatus::Failure) {
      EXPECT_EQ(config->Info().lastFetchFailureReason, c.reason);
    }
    EXPECT_EQ(log.HasPart(dir.File("remote_config.json")), c.logsFile);
  }
}

TEST_F(LocalRemoteConfigTest, ReadsAreTypedWithZeroAndFalseForMissingOrWrongValues) {
  // big is the largest int64 and still reads; huge is 2^64 - 1, does not fit and must read as 0
  // rather than wrap to -1.
  dir.Write("remote_config.json", R"({"int": 42, "neg": -3, "big": 9223372036854775807, "huge": 18446744073709551615,
      "text": "30", "real": 7.5, "yes": true, "no": false, "one": 1})");
  auto config = Make();
  // No frame runs before the next read, so defaults must apply as soon as the call returns.
  config->SetDefaultsAsync({{"draw_theme", 1}, {"int", 5}}, nullptr);
  EXPECT_EQ(config->GetLong("int"), 5) << "the default until values are active";
  Fetch(*config);
  Activate(*config);

  struct Case {
    const char* key;
    std::int64_t asLong;
    bool asBool;
  } cases[] = {
      {"int", 42, false},   {"neg", -3, false},   {"big", INT64_MAX, false}, {"huge", 0, false},
      {"text", 0, false},   {"real", 0, false},   {"yes", 0, true},          {"no", 0, false},
      {"one", 1, false},    {"missing", 0, false}, {"draw_theme", 1, false},
  };
  // Nothing is converted: "30" is not parsed, 7.5 is not cut to 7, and 1 is not true. draw_theme
  // is absent from the file, so its default 1 still shows after activation.
  for (const auto& c : cases) {
    EXPECT_EQ(config->GetLong(c.key), c.asLong) << c.key;
    EXPECT_EQ(config->GetBool(c.key), c.asBool) << c.key;
  }
}

TEST_F(LocalRemoteConfigTest, FetchedValuesAreActiveOnlyAfterActivationAndFromTheNextStart) {
  dir.Write("remote_config.json", R"({"Ads_Interval": 7})");
  auto config = Make();
  ASSERT_EQ(Fetch(*config).lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(config->GetLong("Ads_Interval"), 0) << "fetched, not yet active";

  bool changed = false;
  config->ActivateAsync([&](bool c) { changed = c; });
  EXPECT_EQ(config->GetLong("Ads_Interval"), 0) << "activation lands on a later frame";
  engine.Frame();
  EXPECT_TRUE(changed);
  EXPECT_EQ(config->GetLong("Ads_Interval"), 7);

  dir.Write("remote_config.json", R"({"Ads_Interval": 9})");
  // This instance never fetches, so 7 rather than the file's new 9 shows that it read the kept
  // values.
  auto nextRun = Make();
  EXPECT_EQ(nextRun->GetLong("Ads_Interval"), 7) << "kept activated values are active from the start";
}

TEST_F(LocalRemoteConfigTest, ShippedValuesAreServedWithTheDataFolderFileOverThem) {
  dir.Write("shipped.json", R"({"Ads_Interval": 45, "Ads_Resume": true})");
  // Each call is a new start that fetches and activates, so the later one also finds values kept
  // by the earlier one.
  auto served = [&] {
    auto config = std::make_unique<LocalRemoteConfig>(dir.str(), engine.Service<MainThreadQueue>(),
                                                      [this] { return clock.Now(); }, 0.1, dir.File("shipped.json"));
    EXPECT_EQ(Fetch(*config).lastFetchStatus, LastFetchStatus::Success);
    Activate(*config);
    return config;
  };
  auto config = served();
  EXPECT_EQ(config->GetLong("Ads_Interval"), 45) << "no data-folder file: the shipped values";
  EXPECT_TRUE(config->GetBool("Ads_Resume"));
  EXPECT_FALSE(config->GetBool("Internet_Check")) << "a key shipped nowhere is still false";

  dir.Write("remote_config.json", R"({"Ads_Interval": 90})");
  config = served();
  EXPECT_EQ(config->GetLong("Ads_Interval"), 90) << "the data folder's key wins";
  EXPECT_TRUE(config->GetBool("Ads_Resume")) << "keys it leaves out stay shipped";

  dir.Write("remote_config.json", "{broken");
  LogCapture log;
  auto broken = std::make_unique<LocalRemoteConfig>(dir.str(), engine.Service<MainThreadQueue>(),
                                                    [this] { return clock.Now(); }, 0.1, dir.File("shipped.json"));
  EXPECT_EQ(Fetch(*broken).lastFetchStatus, LastFetchStatus::Failure) << "a broken override is reported, not skipped";
}

// Until a fetch is activated the shipped values hold, so a first start whose fetch is
// slow or fails does not read every value as 0.
TEST_F(LocalRemoteConfigTest, TheShippedValuesAreActiveUntilAFetchIsActivated) {
  // 45 exists only in the shipped file and 90 only in the data folder, so the number read tells
  // its source.
  dir.Write("shipped.json", R"({"Ads_Interval": 45})");
  dir.Write("remote_config.json", R"({"Ads_Interval": 90})");
  auto make = [&] {
    return std::make_unique<LocalRemoteConfig>(dir.str(), engine.Service<MainThreadQueue>(),
                                               [this] { return clock.Now(); }, 0.1, dir.File("shipped.json"));
  };
  auto fresh = make();
  EXPECT_EQ(fresh->GetLong("Ads_Interval"), 45) << "nothing fetched yet";
  ASSERT_EQ(Fetch(*fresh).lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(fresh->GetLong("Ads_Interval"), 45) << "fetched, not yet active";
  Activate(*fresh);
  EXPECT_EQ(fresh->GetLong("Ads_Interval"), 90);
  EXPECT_EQ(make()->GetLong("Ads_Interval"), 90) << "the kept values win at the next start";

  // The source file still says 90, so the 45 below can come only from the shipped values.
  dir.Write("remote_config_active.json", "{oops");
  LogCapture log;
  EXPECT_EQ(make()->GetLong("Ads_Interval"), 45) << "a broken kept file";
  EXPECT_TRUE(log.HasPart("starting from the shipped values"));
}

TEST_F(LocalRemoteConfigTest, BrokenKeptValuesStartEmptyWithAWarning) {
  dir.Write("remote_config_active.json", "{oops");
  LogCapture log;
  auto config = Make();
  EXPECT_EQ(config->GetLong("Ads_Interval"), 0);
  EXPECT_TRUE(log.HasPart("remote_config_active.json"));
}

TEST_F(LocalRemoteConfigTest, MoreThanFiveFetchesAnHourAreThrottledUntilTheOldestIsAnHourOld) {
  dir.Write("remote_config.json", R"({"Ads_Interval": 7})");
  clock.Freeze(std::chrono::sys_days(std::chrono::year(2026) / 1 / 1));
  const UtcTime first = clock.Now();
  auto config = Make();
  // With the clock frozen between steps, the fetches start at minutes 0, 1, 2, 3 and 4, and the
  // sixth comes at minute 5, inside the first one's hour.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Fetch(*config).lastFetchStatus, LastFetchStatus::Success) << i;
    clock.Advance(60s);
  }
  ConfigInfo sixth = Fetch(*config);
  EXPECT_EQ(sixth.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(sixth.lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(sixth.throttledEndTime, first + 60min);

  // At exactly 60 minutes the first fetch no longer counts; the four from minutes 1 to 4 still do,
  // which leaves room for one.
  clock.Freeze(first + 60min);
  EXPECT_EQ(Fetch(*config).lastFetchStatus, LastFetchStatus::Success) << "the first fetch has left the window";
}

TEST_F(LocalRemoteConfigTest, AFreshCacheIsServedWithoutReadingTheSource) {
  dir.Write("remote_config.json", R"({"Ads_Interval": 7})");
  auto config = Make();
  Fetch(*config);
  // With the file gone, only the cache can make the next fetch succeed, and the last one, with
  // expiry zero, has to fail.
  std::filesystem::remove(dir.File("remote_config.json"));
  bool done = false;
  config->FetchAsync(3600s, [&] { done = true; });
  ASSERT_TRUE(FramesUntil(engine, [&] { return done; }));
  EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(Fetch(*config).lastFetchStatus, LastFetchStatus::Failure) << "expiry zero always asks the source";
}

}  // namespace
}  // namespace ink::services
