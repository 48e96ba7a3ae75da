/*
 * Checks that the two UtcStamp functions write and read one fixed text form in whole seconds.
 */
#include "services/UtcStamp.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(UtcStamp, WritesWholeSecondsAndReadsThemBack) {
  const ink::services::UtcTime t = sys_days(year(2026) / 12 / 23) + hours(5) + minutes(15) + seconds(12) + milliseconds(700);
  const std::string text = FormatUtcStamp(t);
  EXPECT_EQ(text, "2026-12-23 05:15:12");
  auto back = ParseUtcStamp(text);
  ASSERT_TRUE(back);
  // 12.7 s was written as 12, so the round trip gives back the time rounded down, not t itself.
  EXPECT_EQ(*back, floor<seconds>(t));
}

TEST(UtcStamp, OtherFormsDoNotParse) {
  // Several have the right shape but impossible values, such as February 30, hour 24 or month 13.
  for (const char* text : {"", "garbage", "12/23/2026 5:15:12 AM", "2026-12-23T05:15:12Z", "2026-12-23 05:15",
                           "2026-02-30 00:00:00", "2026-12-23 24:00:00", "2026-13-01 00:00:00", " 2026-12-23 05:15:12",
                           "2026-12-23 05:15:1x"})
    EXPECT_FALSE(ParseUtcStamp(text)) << text;
}

}  // namespace
