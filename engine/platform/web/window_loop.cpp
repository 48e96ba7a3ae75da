// The page's loop: one frame per animation frame of the browser, which paces it to the
// display. Each frame's duration and the time it took are handed to the page's counter
// (inkshield.frameStats() in the page).
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/platform/window_events.h"

namespace ink {
namespace {

struct PageLoop {
  Engine* engine = nullptr;
  WindowBackend* window = nullptr;
  InputService* input = nullptr;
  WindowOptions options;
  double lastMs = 0;
  int frames = 0;
};

void Tick(void* state) {
  auto& loop = *static_cast<PageLoop*>(state);
  const bool open = PumpWindowEvents(*loop.engine, *loop.window, *loop.input, loop.options.mayClose);
  if (!open || (loop.options.maxFrames > 0 && loop.frames >= loop.options.maxFrames)) {
    emscripten_cancel_main_loop();
    return;
  }
  const double now = emscripten_get_now();
  const double frameSeconds = 1.0 / (loop.options.framesPerSecond > 0 ? loop.options.framesPerSecond : 60);
  const double dt = std::clamp((now - loop.lastMs) / 1000.0, 0.0, std::max(loop.options.maxDeltaTime, frameSeconds));
  loop.lastMs = now;
  loop.engine->Frame(dt);
  ++loop.frames;
  EM_ASM({ if (Module.inkshieldFrame) Module.inkshieldFrame($0, $1); }, dt * 1000.0, emscripten_get_now() - now);
  if (loop.options.betweenFrames) {
    // The page shows nothing new until this returns: an extra frame only keeps time and input going.
    bool stillOpen = true;
    loop.options.betweenFrames([&loop, &stillOpen] {
      stillOpen = stillOpen && PumpWindowEvents(*loop.engine, *loop.window, *loop.input, loop.options.mayClose);
      if (stillOpen) loop.engine->Frame(1.0 / 60);
      return stillOpen;
    });
    if (!stillOpen) {
      emscripten_cancel_main_loop();
      return;
    }
  }
  if (loop.options.keepRunning && !loop.options.keepRunning()) emscripten_cancel_main_loop();
}

}  // namespace

int RunWindow(Engine& engine, const WindowOptions& options) {
  WindowBackend* window = AttachWindow(engine, options);
  if (!window) return 1;
  // Lives as long as the page: the loop outlasts this call.
  static PageLoop loop;
  loop = {&engine, window, &engine.Service<InputService>(), options, emscripten_get_now(), 0};
  emscripten_set_main_loop_arg(Tick, &loop, 0, 1);
  return 0;
}

}  // namespace ink

// The phone's back gesture, which the page sees as a step back in its history: an
// Escape press and release, as a keyboard's would arrive.
extern "C" EMSCRIPTEN_KEEPALIVE void inkshield_back_key() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
  }
}
