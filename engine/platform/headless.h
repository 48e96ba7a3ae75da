// Whether this run has a desktop to act on. A headless run (tests, level checks,
// `sim`) never launches a browser or drives a rumble device; it only records and logs.
#pragma once

#include <optional>

namespace ink::Platform {

// True unless SDL video is up on a real driver, or SetHeadless(false) said otherwise.
bool IsHeadless();
// A fixed choice; nullopt returns to detecting it.
void SetHeadless(std::optional<bool> headless);

}  // namespace ink::Platform
