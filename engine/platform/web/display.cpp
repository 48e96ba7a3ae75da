/*
 * Gives no reason against a window: the optional is always empty.
 */
#include "engine/platform/display.h"

namespace ink::Platform {

std::optional<std::string> WhyNoWindow() { return std::nullopt; }

}  // namespace ink::Platform
