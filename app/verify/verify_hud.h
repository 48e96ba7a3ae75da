// The HUD-safe region of the game screen and the level objects that reach into it. The
// region is where the interface covers the level while it is played: the top bar (level
// label, coins, ink bar, stars), the countdown badge, the buttons under the bar (back,
// restart, lightbulb), each as the game scene places it, and the ad banner's strip along
// the bottom. A level object is anything the level shows in its first frame: a sprite or
// a text of the dog, a hive, a hazard, a prop, scenery. Lines (a spider's thread, the
// hint) may cross the region; scenery (objects tagged "Wall") may reach down under the
// banner as long as its top stays clear of it; the screen-edge walls show nothing.
#pragma once

#include <string>
#include <vector>

#include "app/level_run.h"
#include "engine/render/mesh.h"

namespace app {

// The names of the game scene's objects that make the region above the banner.
inline const std::vector<std::string> kHudObjects = {"TopBar", "CountdownBox", "BackButton", "ReplayButton",
                                                     "HintButton"};

struct HudRect {
  std::string name;
  ink::Bounds2 box;  // world units
};

// The region in `level`'s first frame: the rectangles of kHudObjects and the banner strip.
std::vector<HudRect> HudSafeRegion(HeadlessLevel& level);

// "Hive enters the top bar", one line per level object reaching into the region.
std::vector<std::string> HudIntrusions(HeadlessLevel& level);

}  // namespace app
