// The desktop's vibrator: a rumble on the first haptic device, when there is one.
#include <SDL.h>

#include "engine/platform/vibration.h"

namespace ink::Platform {

namespace {
constexpr float kRumbleStrength = 0.75f;

// The first rumble-capable device, opened once; null when there is none.
SDL_Haptic* Rumble() {
  static SDL_Haptic* haptic = [] () -> SDL_Haptic* {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
    SDL_Haptic* h = SDL_HapticOpen(0);
    if (h && SDL_HapticRumbleInit(h) != 0) {
      SDL_HapticClose(h);
      h = nullptr;
    }
    return h;
  }();
  return haptic;
}
}  // namespace

bool detail::StartDeviceVibration(int milliseconds) {
  SDL_Haptic* haptic = Rumble();
  return haptic && SDL_HapticRumblePlay(haptic, kRumbleStrength, static_cast<Uint32>(milliseconds)) == 0;
}

void detail::StopDeviceVibration() {
  if (SDL_Haptic* haptic = Rumble()) SDL_HapticRumbleStop(haptic);
}

}  // namespace ink::Platform
