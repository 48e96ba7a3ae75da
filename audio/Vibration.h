// The phone's vibrator. Callers test "vibrate_on" before calling.
#pragma once

#include <cstdint>
#include <vector>

struct Vibration {
  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  // On/off durations in ms (starting with a pause, as the phone reads them); `repeat`
  // is the index to loop from, -1 for once.
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static bool HasVibrator() { return true; }
  static void Cancel();
  static bool isAndroid() { return true; }
};
