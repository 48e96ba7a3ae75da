/*
 * Checks that an override decides the reachability answer, either way, until it is cleared.
 */
#include "engine/platform/reachability.h"

#include <gtest/gtest.h>

namespace ink::Platform {
namespace {

TEST(Reachability, OverrideFixesTheAnswerUntilCleared) {
  // Comparing with this first answer lets the test run with or without a network.
  bool real = IsInternetReachable();
  SetReachabilityOverride(false);
  EXPECT_FALSE(IsInternetReachable());
  SetReachabilityOverride(true);
  EXPECT_TRUE(IsInternetReachable());
  SetReachabilityOverride(std::nullopt);
  EXPECT_EQ(IsInternetReachable(), real);
}

}  // namespace
}  // namespace ink::Platform
