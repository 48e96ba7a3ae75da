// The HUD-safe region of the game screen and the level objects that reach into it. The
// region is where the interface covers the level while it is played: the top bar (level
// label, coins, ink bar, stars), the countdown badge, the buttons under the bar (back,
// restart, lightbulb), each as the game scene places it, and the ad banner's strip along
// the bottom. A level object is anything the level shows in its first frame: a sprite or
// a text of the dog, a hive, a hazard, a prop, scenery. Lines (a spider's thread, the
// hint) may cross the region; scenery (objects tagged "Wall") may reach down under the
// banner as long as its top stays clear of it; the screen-edge walls show nothing.
//
// The interface stays put on the screen while a level's own camera may follow the dog,
// so the objects, where the first frame places them, are seen through the camera that
// draws each frame. (Where an object moves to is its path's business, not its place's.)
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
  ink::Bounds2 box;  // world units, or viewport units (0..1 over the screen) where said
};

// The region in `level`'s first frame, in world units: the rectangles of kHudObjects and
// the banner strip.
std::vector<HudRect> HudSafeRegion(HeadlessLevel& level);

// Watches a level being played for its objects showing in the region.
class HudWatch {
 public:
  // Starts on `level` as it stands: the region on the screen and the objects it shows.
  void Begin(HeadlessLevel& level);
  // Looks at the objects' places through the camera that draws the level now.
  void Look();
  // "Hive enters the TopBar", one line per object and part of the region it showed in.
  const std::vector<std::string>& intrusions() const { return lines_; }

 private:
  struct Shown {
    ink::Bounds2 box;  // world units, as the first frame places it
    std::string name;  // of the level object it belongs to
    bool wall = false;
  };
  std::vector<HudRect> screenRegion_;  // viewport units
  std::vector<Shown> shown_;
  std::vector<std::string> lines_;
};

// The intrusions of `level`'s first frame.
std::vector<std::string> HudIntrusions(HeadlessLevel& level);

}  // namespace app
