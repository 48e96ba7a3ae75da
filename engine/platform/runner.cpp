#include "engine/platform/runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/log.h"
#include "engine/input/input_service.h"
#include "engine/render/null_backend.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"
#include "engine/render/window_backend.h"

namespace ink {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

bool SavePicture(bool read, const std::vector<std::uint8_t>& rgba, int w, int h, const std::string& path) {
  if (!read) {
    Log::Error("Screenshot " + path + ": the frame cannot be read");
    return false;
  }
  std::string error;
  if (!WritePng(path, w, h, rgba, error)) {
    Log::Error("Screenshot " + path + ": " + error);
    return false;
  }
  return true;
}

// Applies window events; false once the window is closed.
bool PumpEvents(Engine& engine, WindowBackend& window, InputService& input, const std::function<bool()>& mayClose) {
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
    } else {
      input.HandleEvent(e, mapping);
    }
  }
  return open;
}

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
  // Touches arrive as touches; the mouse events SDL makes from them are dropped by the
  // input service, and the mouse makes no touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  auto backend = WindowBackend::Create(options.title, options.width, options.height, options.vsync);
  if (!backend) return 1;
  WindowBackend& window = *backend;
  RenderService& render = engine.Service<RenderService>();
  InputService& input = engine.Service<InputService>();
  render.SetBackend(std::move(backend));
  render.SetDrawing(true);

  const double fps = options.framesPerSecond > 0 ? options.framesPerSecond : 60;
  const double frameSeconds = 1.0 / fps;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; options.maxFrames <= 0 || frame < options.maxFrames; ++frame) {
    if (!PumpEvents(engine, window, input, options.mayClose)) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, std::max(options.maxDeltaTime, frameSeconds));
    last = now;
    engine.Frame(dt);
    if (frame == 0) Log::Info("window: first frame presented at " + MonotonicStamp());
    if (options.keepRunning && !options.keepRunning()) break;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
  }
  render.SetBackend(nullptr);  // closes the window
  return 0;
}

bool RunHeadless(Engine& engine, int frames, const InputTrace* trace, const std::string& screenshotPath) {
  RenderService& render = engine.Service<RenderService>();
  InputService& input = engine.Service<InputService>();
  bool picture = !screenshotPath.empty();
  if (picture) {
    auto offscreen = OffscreenBackend::Create(kViewReferenceWidth, kViewReferenceHeight);
    if (!offscreen) return false;
    render.SetBackend(std::move(offscreen));
  } else {
    render.SetBackend(std::make_unique<NullBackend>(kViewReferenceWidth, kViewReferenceHeight));
  }
  if (trace) input.PlayTrace(*trace, static_cast<float>(kViewReferenceHeight));
  // Only the last frame is looked at, so only it is drawn.
  render.SetDrawing(false);
  for (int i = 0; i < frames; ++i) {
    if (picture && i == frames - 1) render.SetDrawing(true);
    engine.Frame(kHeadlessFrame);
  }
  render.SetDrawing(true);
  if (!picture) return true;
  if (frames <= 0) render.RenderFrame();
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  bool read = render.backend().ReadPixels(rgba, w, h);
  return SavePicture(read, rgba, w, h, screenshotPath);
}

bool RunHeadless(Engine& engine, int frames, const std::string& tracePath, const std::string& screenshotPath) {
  if (tracePath.empty()) return RunHeadless(engine, frames, static_cast<const InputTrace*>(nullptr), screenshotPath);
  InputTrace trace;
  std::string error;
  if (!InputTrace::Load(tracePath, trace, error)) {
    Log::Error("Input trace " + error);
    return false;
  }
  return RunHeadless(engine, frames, &trace, screenshotPath);
}

bool TakeScreenshot(const std::string& path) {
  if (!Engine::HasCurrent()) {
    Log::Error("Screenshot " + path + ": no engine is running");
    return false;
  }
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  bool read = Engine::Current().Service<RenderService>().Capture(rgba, w, h);
  return SavePicture(read, rgba, w, h, path);
}

}  // namespace ink
