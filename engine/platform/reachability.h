// Internet reachability: on a desktop, whether some network interface other than
// loopback is up with a routable address; in a browser, whether the browser says it is
// online. `--offline` / `--online` fix the answer.
#pragma once

#include <optional>

namespace ink::Platform {

bool IsInternetReachable();
// A fixed answer; nullopt returns to asking the system.
void SetReachabilityOverride(std::optional<bool> reachable);

namespace detail {
// What the system answers, without the override.
bool SystemSaysReachable();
}

}  // namespace ink::Platform
