/*
 * A fixed choice wins; otherwise SDL's video state is asked at each call, so the answer can change
 * once video starts.
 */
#include "engine/platform/headless.h"

#include <SDL.h>

#include <cstring>

namespace ink::Platform {

namespace {
std::optional<bool>& Choice() {
  static std::optional<bool> choice;
  return choice;
}
}  // namespace

bool IsHeadless() {
  if (Choice()) return *Choice();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL's dummy and offscreen drivers put nothing on a desktop.
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

void SetHeadless(std::optional<bool> headless) { Choice() = headless; }

}  // namespace ink::Platform
