// Internet reachability: whether some network interface other than loopback is up
// with a routable address. `--offline` / `--online` fix the answer.
#pragma once

#include <optional>

namespace ink::Platform {

bool IsInternetReachable();
// A fixed answer; nullopt returns to asking the system.
void SetReachabilityOverride(std::optional<bool> reachable);

}  // namespace ink::Platform
