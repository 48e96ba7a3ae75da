// The phone's vibrator, desktop form: a rumble on the first haptic device when there
// is one, otherwise the line "vibrate N ms" in the log.
#pragma once

namespace ink::Platform {

// Durations are milliseconds; 0 or less is refused with a warning, above 10 s capped.
void Vibrate(int milliseconds);
void CancelVibration();

}  // namespace ink::Platform
