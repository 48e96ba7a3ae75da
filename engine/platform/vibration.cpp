/*
 * Refuses or caps the duration, notes the request, then tries the device. The log line is written
 * only in headless runs or when the device started nothing.
 */
#include "engine/platform/vibration.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/headless.h"
#include "engine/platform/requests.h"

namespace ink::Platform {

namespace {
constexpr int kMaxMilliseconds = 10000;
}  // namespace

void Vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    Log::Warning("vibrate: " + std::to_string(milliseconds) + " ms is not a duration; ignored");
    return;
  }
  if (milliseconds > kMaxMilliseconds) {
    Log::Warning("vibrate: " + std::to_string(milliseconds) + " ms capped to " +
                 std::to_string(kMaxMilliseconds) + " ms");
    milliseconds = kMaxMilliseconds;
  }
  // Recorded after the cap: a request for 15000 ms counts once and leaves 10000 in
  // lastVibrationMs, while a refused one leaves both fields alone.
  Requests& r = detail::MutableRequests();
  ++r.vibrations;
  r.lastVibrationMs = milliseconds;
  if (!IsHeadless() && detail::StartDeviceVibration(milliseconds)) return;
  Log::Info("vibrate " + std::to_string(milliseconds) + " ms");
}

void CancelVibration() {
  if (!IsHeadless()) detail::StopDeviceVibration();
}

}  // namespace ink::Platform
