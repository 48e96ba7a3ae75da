// Whether a desktop window can be seen. Without a display SDL would still "open" one on
// an invisible driver and the game would run on unseen until killed.
#pragma once

#include <optional>
#include <string>

namespace app {

// Why no window can be shown (no display, and no video driver asked for), or nullopt.
std::optional<std::string> WhyNoWindow();

}  // namespace app
