// A recorded or scripted series of pointer events, replayed by headless runs:
//
//   {"events": [{"t": 0.5, "type": "down", "x": 360, "y": 400},
//               {"t": 0.6, "type": "move", "x": 380, "y": 420},
//               {"t": 1.0, "type": "up",   "x": 380, "y": 420}]}
//
// t: seconds from the start of playback; x, y: pixels of the 720 x 1280 game view with
// y measured from the TOP, as in a screen recording. Events are kept sorted by time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ink {

enum class PointerPhase { Down, Move, Up };

struct TraceEvent {
  double t = 0;
  PointerPhase phase = PointerPhase::Move;
  float x = 0;
  float y = 0;  // from the top
};

class InputTrace {
 public:
  std::vector<TraceEvent> events;

  // False, with a message naming the event and field in `error`, on a broken trace.
  static bool Parse(const std::string& text, const std::string& name, InputTrace& out, std::string& error);
  static bool Load(const std::string& path, InputTrace& out, std::string& error);
};

}  // namespace ink
