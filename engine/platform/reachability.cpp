/*
 * Answers with the override when one is set, a false one included, and otherwise asks the system
 * on each call.
 */
#include "engine/platform/reachability.h"

namespace ink::Platform {

namespace {
std::optional<bool>& Override() {
  static std::optional<bool> value;
  return value;
}
}  // namespace

bool IsInternetReachable() { return Override() ? *Override() : detail::SystemSaysReachable(); }

void SetReachabilityOverride(std::optional<bool> reachable) { Override() = reachable; }

}  // namespace ink::Platform
