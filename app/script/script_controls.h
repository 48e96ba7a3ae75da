// What a script can see on screen: controls by the handler their click is bound to,
// and labels, both only while visible (active, enabled and inside the camera's view).
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace ink {
class Button;
}

namespace app {

// The visible controls whose click binding names `handler`, in reading order: top to
// bottom, then left to right.
std::vector<ink::Button*> VisibleControls(const ink::Engine& engine, const std::string& handler);
// The centre of a control in world units.
ink::Vec2 ControlCentre(const ink::Button& control);
// The texts of the visible labels.
std::vector<std::string> VisibleTexts(const ink::Engine& engine);

}  // namespace app
