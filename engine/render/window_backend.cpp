/*
 * Opens an SDL window, gives it the first renderer that can be made, and hands that renderer to
 * the SDL back end underneath. A frame starts by fitting the view to the current output size and
 * ends by presenting it. A requested capture is read just before presenting and kept until it is
 * copied out. Pointer mapping uses the viewport from the last refresh together with sizes asked
 * for afresh.
 */
#include "engine/render/window_backend.h"

#include "engine/core/log.h"
#include "engine/render/window_warm_up.h"

namespace ink {

std::unique_ptr<WindowBackend> WindowBackend::Create(const std::string& title, int width, int height, bool vsync) {
  // SDL counts subsystem starts, so the failure exits after this one each give back exactly one
  // start.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("No display: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                   std::max(height, 1),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL's shader programs draw nothing the fixed-function path does not draw alike, and
  // compiling them all up front costs a tenth of the launch with a software GL driver.
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");  // the user's SDL_VIDEO_X11_FORCE_EGL wins
  // The driver's libraries may still be loading on the warm-up's worker.
  WindowWarmUp::Finish();
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, flags);
  const char* video = SDL_GetCurrentVideoDriver();
  const bool x11 = video && std::string(video) == "x11";
  if (!r && x11 && UsesEgl()) {
    Log::Info(std::string("window: no OpenGL renderer through EGL (") + SDL_GetError() + "), trying GLX");
    // A hint of normal priority loses to the environment variable, so the switch needs the
    // override. UsesEgl then answers false, which makes the log line below say GLX.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_OVERRIDE);
    r = SDL_CreateRenderer(w, -1, flags);
  }
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("The window has no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0) {
    // A prefix test, so both "opengl" and "opengles2" count as OpenGL.
    const bool gl = std::string(info.name).rfind("opengl", 0) == 0;
    const char* api = !(gl && x11) ? "" : UsesEgl() ? " through EGL" : " through GLX";
    Log::Info(std::string("window: ") + info.name + " renderer" + api);
  }
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  b->window_ = w;
  b->Attach(r, {});
  b->RefreshViewport();
  return b;
}

bool WindowBackend::UsesEgl() { return SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_TRUE); }

WindowBackend::~WindowBackend() {
  // The renderer draws into the window, so it goes first, then the window, then SDL's video.
  DestroyRenderer();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // balances the one in Create
}

void WindowBackend::RefreshViewport() {
  int w = 0, h = 0;
  // Without an output size the window size stands in, which amounts to one pixel per point.
  if (SDL_GetRendererOutputSize(renderer(), &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
  SetViewport(Letterbox(w, h));
}

ViewMapping WindowBackend::mapping() const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer(), &dw, &dh) != 0) {
    dw = ww;
    dh = wh;
  }
  ViewMapping m;
  // At least 1, because these are divisors below. An 800-point window with a 1600-pixel output
  // gives 2 pixels per point.
  m.windowWidth = static_cast<float>(std::max(ww, 1));
  m.windowHeight = static_cast<float>(std::max(wh, 1));
  m.pixelsPerPointX = static_cast<float>(dw) / m.windowWidth;
  m.pixelsPerPointY = static_cast<float>(dh) / m.windowHeight;
  m.viewX = static_cast<float>(viewport().x);
  m.viewY = static_cast<float>(viewport().y);
  m.viewHeight = static_cast<float>(viewport().h);
  return m;
}

void WindowBackend::BeginFrame(Color background) {
  RefreshViewport();
  SdlBackend::BeginFrame(background);
}

void WindowBackend::EndFrame() {
  if (captureNext_) {
    // Cleared before the read, so one request makes one attempt even if reading fails.
    captureNext_ = false;
    if (ReadViewport(captured_)) {
      capturedWidth_ = width();
      capturedHeight_ = height();
    }
  }
  // Presenting comes after the capture, since the back buffer's contents cannot be relied on
  // afterwards.
  SDL_RenderPresent(renderer());
}

bool WindowBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  // With nothing captured the outputs stay untouched. A capture is copied, not consumed, so
  // repeated calls return the same picture until a later one replaces it.
  if (captured_.empty()) return false;
  rgba = captured_;
  width = capturedWidth_;
  height = capturedHeight_;
  return true;
}

}  // namespace ink
