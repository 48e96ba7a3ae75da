/*
 * Checks vibration requests in headless mode, where they are recorded and logged: each valid call
 * counts once, durations of 0 or less are dropped, and very long ones are shortened. Each test
 * clears the shared record first.
 */
#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/headless.h"
#include "engine/platform/requests.h"

namespace ink::Platform {
namespace {

TEST(Vibration, HeadlessCallsAreRecordedAndLoggedOncePerCall) {
  SetHeadless(true);
  ClearRecordedRequests();
  LogCapture log;
  Vibrate(100);
  Vibrate(250);
  EXPECT_EQ(RecordedRequests().vibrations, 2);
  EXPECT_EQ(RecordedRequests().lastVibrationMs, 250);
  EXPECT_EQ(log.Count("vibrate 100 ms"), 1u);
  EXPECT_EQ(log.Count("vibrate 250 ms"), 1u);
  SetHeadless(std::nullopt);
}

TEST(Vibration, AbsurdDurationsAreRefusedOrCapped) {
  SetHeadless(true);
  ClearRecordedRequests();
  LogCapture log;
  Vibrate(0);
  Vibrate(-5);
  EXPECT_EQ(RecordedRequests().vibrations, 0);
  Vibrate(1000000);
  // A request for 1000 seconds is still recorded, but as 10 seconds.
  EXPECT_EQ(RecordedRequests().lastVibrationMs, 10000);
  EXPECT_TRUE(log.HasPart("capped"));
  SetHeadless(std::nullopt);
}

}  // namespace
}  // namespace ink::Platform
