// Which screen is in front, read from the live objects: the one place that knows how
// the game's screens and popups are held.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace app {

// One of ScreenNames() (app/script/script_steps.h), or "none" while no screen is up.
std::string ScreenInFront(const ink::Engine& engine);

}  // namespace app
