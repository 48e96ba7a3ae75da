// Hasty drafts of a level's clean solution: the same idea as a player in a hurry draws
// it, with a wobbling hand, ends that run on past where they were needed, a second
// pass back over the stroke, or the whole shape drawn too big. The bot plays them, least
// wasteful first, to find a stroke for strokes/Level-N.sloppy.json that wins with fewer
// stars than the clean one.
#pragma once

#include <vector>

#include "app/level_run.h"

namespace app {

// The drafts of `clean` in the order they are worth trying, each as a finger draws it
// (starting when the clean stroke starts, the tip held still before the finger lifts).
std::vector<Stroke> SloppyDrafts(const Stroke& clean);

}  // namespace app
