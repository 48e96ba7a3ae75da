/*
 * Turns a vibration request into a rumble on the first haptic device, or a log line when none
 * plays. Each accepted request is recorded before any device is touched, so the record is the same
 * with or without hardware.
 */
#include "engine/platform/vibration.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/headless.h"
#include "engine/platform/requests.h"

namespace ink::Platform {

namespace {
constexpr int kMaxMilliseconds = 10000;
constexpr float kRumbleStrength = 0.75f;

// The first rumble-capable device, opened once; null when there is none.
SDL_Haptic* Rumble() {
  // The static initializer runs once, so a failed open is remembered as null and a device plugged
  // in later is not picked up.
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

void Vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    Log::Warning("vibrate: " + std::to_string(milliseconds) + " ms is not a duration; ignored");
    return;
  }
  if (milliseconds > kMaxMilliseconds) {
    Log::Warning("vibrate: " + std::to_string(milliseconds) + " ms capped to " +
                 std::to_string(kMaxMilliseconds) + " ms");
    // Capped before recording, so a request for 15000 ms is stored and played as 10000.
    milliseconds = kMaxMilliseconds;
  }
  Requests& r = detail::MutableRequests();
  ++r.vibrations;
  r.lastVibrationMs = milliseconds;
  // Headless is tested first, which keeps such runs from starting SDL haptics.
  SDL_Haptic* haptic = IsHeadless() ? nullptr : Rumble();
  if (haptic && SDL_HapticRumblePlay(haptic, kRumbleStrength, static_cast<Uint32>(milliseconds)) == 0)
    return;
  Log::Info("vibrate " + std::to_string(milliseconds) + " ms");
}

void CancelVibration() {
  if (IsHeadless()) return;
  if (SDL_Haptic* haptic = Rumble()) SDL_HapticRumbleStop(haptic);
}

}  // namespace ink::Platform
