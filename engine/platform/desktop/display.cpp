#include "engine/platform/display.h"

#include <cstdlib>

namespace ink::Platform {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::optional<std::string> WhyNoWindow() {
  // An explicit driver (a test's dummy one, a kiosk's framebuffer) is the user's choice.
  if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return std::nullopt;
  return std::string(
      "no window can be opened: there is no display (DISPLAY and WAYLAND_DISPLAY are unset); "
      "without one, use the headless commands: sim, script, verify, sandbox --headless");
}

}  // namespace ink::Platform
