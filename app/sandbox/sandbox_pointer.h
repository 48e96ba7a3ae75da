// Where the pointer is in the world, for the sandbox's pen and chaser.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace app {

// The pointer through the main camera; empty when there is no camera.
std::optional<ink::Vec2> PointerWorldPosition();

}  // namespace app
