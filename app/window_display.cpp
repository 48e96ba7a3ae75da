#include "app/window_display.h"

#include <cstdlib>

namespace app {
namespace {

[[maybe_unused]] bool Set(const char* name) {  // asked on Linux only
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::optional<std::string> WhyNoWindow() {
#if defined(__linux__)
  // An explicit driver (a test's dummy one, a kiosk's framebuffer) is the user's choice.
  if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return std::nullopt;
  return std::string(
      "no window can be opened: there is no display (DISPLAY and WAYLAND_DISPLAY are unset); "
      "without one, use the headless commands: sim, script, verify, sandbox --headless");
#else
  return std::nullopt;
#endif
}

}  // namespace app
