// The window's frame watchdog: when a few frames in a row of a level in play each take
// longer than kMaxFrameSeconds (a template that stalls the physics), the level is
// stopped, the game goes back to the level grid and the banner says why. Headless runs
// stop a level at its first such frame themselves, so this one watches a window only,
// unless `watchHeadless` is set.
#pragma once

#include <chrono>

#include "engine/core/component_type.h"

class FrameWatchdog : public ink::Component {
  INK_COMPONENT(FrameWatchdog)

 public:
  bool watchHeadless = false;

  void Update() override;

 private:
  std::chrono::steady_clock::time_point lastFrame_{};
  int slowFrames_ = 0;  // in a row
};
