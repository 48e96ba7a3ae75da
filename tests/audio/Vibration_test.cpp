/*
 * Checks that a single duration and an on/off pattern both reach the platform, read from the log
 * in headless mode.
 */
#include "audio/Vibration.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/headless.h"

namespace {

TEST(Vibration, ReachesThePlatformVibrator) {
  ink::Platform::SetHeadless(true);
  ink::LogCapture log;
  Vibration::Vibrate(100);
  EXPECT_TRUE(log.Has("vibrate 100 ms"));
  Vibration::Vibrate({0, 40, 100, 60}, -1);  // the "on" parts add up
  EXPECT_TRUE(log.Has("vibrate 100 ms"));
  // The pattern gives 40 + 60 = 100, the same line as the first call, so only the count proves
  // that it was logged too.
  EXPECT_EQ(log.Count("vibrate 100 ms"), 2u);
  EXPECT_TRUE(Vibration::HasVibrator());
}

}  // namespace
