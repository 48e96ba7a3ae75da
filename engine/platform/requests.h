// What the game asked of the phone services during this run, for tests and headless
// checks: a record kept whether or not the request reached a device.
#pragma once

#include <string>
#include <vector>

namespace ink::Platform {

struct Requests {
  int vibrations = 0;            // Vibrate calls that were carried out
  int lastVibrationMs = 0;       // their last duration, milliseconds
  std::vector<std::string> openedUrls;   // accepted, as the game gave them
  std::vector<std::string> refusedUrls;  // refused for their scheme or form
  int wifiSettingsOpened = 0;
};

const Requests& RecordedRequests();
void ClearRecordedRequests();

namespace detail {
Requests& MutableRequests();
}

}  // namespace ink::Platform
