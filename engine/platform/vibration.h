// The phone's vibrator: on a desktop a rumble on the first haptic device, in a browser
// the browser's vibration; where there is none, the line "vibrate N ms" in the log.
#pragma once

namespace ink::Platform {

// Durations are milliseconds; 0 or less is refused with a warning, above 10 s capped.
void Vibrate(int milliseconds);
void CancelVibration();

namespace detail {
// The device's own vibration: true when it started one.
bool StartDeviceVibration(int milliseconds);
void StopDeviceVibration();
}  // namespace detail

}  // namespace ink::Platform
