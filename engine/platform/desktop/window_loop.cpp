// The desktop window's loop: frames paced to the asked rate with their real duration.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/window_events.h"
#include "engine/render/render_service.h"

namespace ink {
namespace {

// Seconds on the system's monotonic clock, which a launching script reads too, so it can
// time launch to first frame from outside.
std::string MonotonicStamp() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06ld", static_cast<long long>(t.tv_sec), t.tv_nsec / 1000);
  return text;
}

}  // namespace

int RunWindow(Engine& engine, const WindowOptions& options) {
  WindowBackend* window = AttachWindow(engine, options);
  if (!window) return 1;
  InputService& input = engine.Service<InputService>();
  const double fps = options.framesPerSecond > 0 ? options.framesPerSecond : 60;
  const double frameSeconds = 1.0 / fps;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool open = true;
  int frame = 0;
  // One frame of the loop; false once the window is closed.
  auto step = [&]() -> bool {
    if (!open || !(open = PumpWindowEvents(engine, *window, input, options.mayClose))) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt =
        std::clamp(static_cast<double>(now - last) / freq, 0.0, std::max(options.maxDeltaTime, frameSeconds));
    last = now;
    engine.Frame(dt);
    if (frame++ == 0) Log::Info("window: first frame presented at " + MonotonicStamp());
    return true;
  };
  const std::function<bool()> extraFrame = step;
  while (options.maxFrames <= 0 || frame < options.maxFrames) {
    const Uint64 began = SDL_GetPerformanceCounter();
    if (!step()) break;
    if (options.betweenFrames) options.betweenFrames(extraFrame);
    if (!open || (options.keepRunning && !options.keepRunning())) break;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - began) / freq;
    if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
  }
  engine.Service<RenderService>().SetBackend(nullptr);  // closes the window
  return 0;
}

}  // namespace ink
