/*
 * Checks the analytics back end that writes events as JSON lines to analytics.jsonl, and its
 * dependency check, which answers through a callback on a worker thread. The clock and the
 * dependency answer are handed to the constructor, so both the time stamps and the outcome are
 * fixed by the test.
 */
#include "engine/services/local_analytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "temp_data_dir.h"

namespace ink::services {
namespace {

TEST(LocalAnalytics, EachEventIsOneLineWithTypedParameters) {
  TempDataDir dir;
  LocalAnalytics analytics(dir.str(), DependencyStatus::Available,
                           [] { return UtcTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 23)); });
  // The std::int64_t decides the JSON type: the parameter has to be written as 0, since 0.0 would
  // read back as a float.
  analytics.LogEvent("start_level_000", "event", std::int64_t{0});
  analytics.LogEvent("ad_impression", {{"ad_platform", std::string("ironSource")}, {"value", 0.0125}});

  auto lines = dir.Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["time"], "2026-12-23T00:00:00Z");
  EXPECT_EQ(lines[0]["name"], "start_level_000");
  EXPECT_TRUE(lines[0]["params"]["event"].is_number_integer());
  EXPECT_EQ(lines[0]["params"]["event"], 0);
  EXPECT_TRUE(lines[1]["params"]["ad_platform"].is_string());
  EXPECT_TRUE(lines[1]["params"]["value"].is_number_float());
  EXPECT_DOUBLE_EQ(lines[1]["params"]["value"].get<double>(), 0.0125);
}

// The local check ends before the call returns, so what the continuation posts reaches
// the main thread on the next frame of every run alike.
TEST(LocalAnalytics, DependencyCheckAnswersFromAWorkerThreadBeforeTheCallReturns) {
  TempDataDir dir;
  for (DependencyStatus answer : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
    std::atomic<bool> done{false};
    // Starts at a value that neither case answers, so it cannot match by accident.
    DependencyStatus got = DependencyStatus::UnavailableOther;
    std::thread::id ranOn;
    LocalAnalytics analytics(dir.str(), answer, [] { return UtcTime{}; });
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a slow worker
      got = s;
      ranOn = std::this_thread::get_id();
      done = true;
    });
    // Nothing waits here, so a call that returned before its worker had finished would fail. The
    // check also comes first because got and ranOn are plain variables that the worker writes.
    ASSERT_TRUE(done);
    EXPECT_EQ(got, answer);
    EXPECT_NE(ranOn, std::this_thread::get_id());
  }
}

TEST(DependencyStatus, NamesAndNumbersParse) {
  DependencyStatus s = DependencyStatus::Available;
  EXPECT_TRUE(ParseDependencyStatus("UnavailableMissing", s));
  EXPECT_EQ(s, DependencyStatus::UnavailableMissing);
  // Digits are read as the enumerator's number, so 7 gives UnavailableOther.
  EXPECT_TRUE(ParseDependencyStatus("7", s));
  EXPECT_EQ(DependencyStatusName(s), "UnavailableOther");
  EXPECT_FALSE(ParseDependencyStatus("broken", s));
  EXPECT_FALSE(ParseDependencyStatus("", s));
}

}  // namespace
}  // namespace ink::services
