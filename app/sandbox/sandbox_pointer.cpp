/*
 * Converts the current mouse position to world space on each call, so callers see camera changes
 * without caching.
 */
#include "app/sandbox/sandbox_pointer.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace app {

std::optional<ink::Vec2> PointerWorldPosition() {
  ink::Camera* camera = ink::Camera::main();
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldPoint(ink::Input::mousePosition()).xy();
}

}  // namespace app
