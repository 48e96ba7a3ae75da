#include "engine/platform/window_events.h"

#include <SDL.h>

#include "engine/render/render_service.h"

namespace ink {

WindowBackend* AttachWindow(Engine& engine, const WindowOptions& options) {
  // Touches arrive as touches; the mouse events SDL makes from them are dropped by the
  // input service, and the mouse makes no touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  auto backend = WindowBackend::Create(options.title, options.width, options.height, options.vsync);
  if (!backend) return nullptr;
  WindowBackend* window = backend.get();
  RenderService& render = engine.Service<RenderService>();
  render.SetBackend(std::move(backend));
  render.SetDrawing(true);
  return window;
}

bool PumpWindowEvents(Engine& engine, WindowBackend& window, InputService& input,
                      const std::function<bool()>& mayClose) {
  ViewMapping mapping = window.mapping();
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      if (!mayClose || mayClose()) open = false;
    } else if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          window.RefreshViewport();
          window.RequestRedraw();
          mapping = window.mapping();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          window.RequestRedraw();  // what the window showed may be gone
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine.SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          engine.SetFocus(false);
          break;
        default:
          break;
      }
    } else if (e.type == SDL_RENDER_TARGETS_RESET) {
      window.RequestRedraw();  // the picture kept between frames is gone
    } else {
      input.HandleEvent(e, mapping);
    }
  }
  return open;
}

}  // namespace ink
