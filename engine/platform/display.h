// Whether a desktop window can be seen. Without a display SDL would still "open" one on
// an invisible driver and the game would run on unseen until killed. The desktop asks
// for an X11 or Wayland display; a browser always has its page to draw in.
#pragma once

#include <optional>
#include <string>

namespace ink::Platform {

// Why no window can be shown (no display, and no video driver asked for), or nullopt.
std::optional<std::string> WhyNoWindow();

}  // namespace ink::Platform
