// Writing a verify run's best solutions back into the campaign: each proven level's
// winning and losing strokes as its stroke files, and the winning stroke as the level's
// hint drawing, so that the hint always shows a stroke that was proven to win.
#pragma once

#include <string>
#include <vector>

#include "app/verify/verify_level.h"

namespace app {

// One line for each file written or left alone for a reason, in level order.
std::vector<std::string> WriteSolutions(const std::vector<LevelReport>& reports);

// Each drafted sloppy stroke as the level's strokes/Level-N.sloppy.json.
std::vector<std::string> WriteSloppyStrokes(const std::vector<LevelReport>& reports);

}  // namespace app
