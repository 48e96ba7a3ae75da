/*
 * Checks the attribution back end, which keeps an install identifier in the file attribution_id
 * and appends events and ad revenue to attribution.jsonl. The folder is the only link between
 * instances, so a second instance on the same folder plays the next run.
 */
#include "engine/services/local_attribution.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "temp_data_dir.h"

namespace ink::services {
namespace {

TEST(LocalAttribution, InstallIdentifierIsMadeOnceAndKept) {
  TempDataDir dir;
  std::string first;
  {
    LocalAttribution a(dir.str(), [] { return UtcTime{}; });
    first = a.GetAttributionId();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(a.GetAttributionId(), first);
  }
  LocalAttribution nextRun(dir.str(), [] { return UtcTime{}; });
  EXPECT_EQ(nextRun.GetAttributionId(), first);

  // A space and an exclamation mark make the kept text unusable as an identifier; it has to be
  // replaced by a new one, with a log line naming the file.
  dir.Write("attribution_id", "not an id!\n");
  LogCapture log;
  LocalAttribution broken(dir.str(), [] { return UtcTime{}; });
  const std::string fresh = broken.GetAttributionId();
  EXPECT_NE(fresh, "not an id!");
  EXPECT_TRUE(log.HasPart("attribution_id"));
}

TEST(LocalAttribution, EventsAndRevenueRecordsCarryHostAndDebugFlag) {
  TempDataDir dir;
  LocalAttribution a(dir.str(), [] { return UtcTime{}; });
  // Host and debug flag are state of the instance, copied into records written afterwards, so they
  // are set before the first event.
  a.SetHost("", "attr.example.test");
  a.SetIsDebug(true);
  a.SendEvent("af_completed_level_3", {{"completed_level", "3"}});
  a.LogAdRevenue("local_simulation", MediationNetwork::IronSource, 0.5, "USD", {{"ad_unit", "0"}});

  auto lines = dir.Lines("attribution.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "event");
  EXPECT_EQ(lines[0]["name"], "af_completed_level_3");
  EXPECT_EQ(lines[0]["values"]["completed_level"], "3");
  EXPECT_EQ(lines[0]["host"], "attr.example.test");
  EXPECT_EQ(lines[0]["debug"], true);
  EXPECT_EQ(lines[1]["type"], "ad_revenue");
  // The network is written as its number, not its name.
  EXPECT_EQ(lines[1]["mediation_network"], 2);
  EXPECT_EQ(lines[1]["revenue"], 0.5);
  EXPECT_EQ(lines[1]["currency"], "USD");
  EXPECT_EQ(lines[1]["additional"]["ad_unit"], "0");
}

}  // namespace
}  // namespace ink::services
