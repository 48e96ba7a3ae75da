#include "audio/Vibration.h"

#include <algorithm>

#include "engine/platform/vibration.h"

namespace {
// A bare "vibrate" names no duration; a short buzz is what phones do for it.
constexpr std::int64_t kDefaultMs = 100;
// The platform takes an int; it caps long buzzes itself.
int ToPlatformMs(std::int64_t ms) { return static_cast<int>(std::clamp<std::int64_t>(ms, 0, 60000)); }
}  // namespace

void Vibration::Vibrate() { ink::Platform::Vibrate(ToPlatformMs(kDefaultMs)); }

void Vibration::Vibrate(std::int64_t milliseconds) { ink::Platform::Vibrate(ToPlatformMs(milliseconds)); }

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int) {
  // The desktop vibrator buzzes once: the pattern's "on" entries (odd positions) add up.
  std::int64_t total = 0;
  for (size_t i = 1; i < pattern.size(); i += 2) total += std::max<std::int64_t>(0, pattern[i]);
  if (total > 0) ink::Platform::Vibrate(ToPlatformMs(total));
}

void Vibration::Cancel() { ink::Platform::CancelVibration(); }
