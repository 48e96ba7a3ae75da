#include "engine/render/window_backend.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/window_warm_up.h"

namespace ink {

std::unique_ptr<WindowBackend> WindowBackend::Create(const std::string& title, int width, int height, bool vsync) {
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
  DestroyRenderer();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // balances the one in Create
}

void WindowBackend::RefreshViewport() {
  int w = 0, h = 0;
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
  frame_.background = background;
  frame_.viewport = viewport();
  frame_.vertices.clear();
  frame_.indices.clear();
  frame_.draws.clear();
  frame_.textures.clear();
}

void WindowBackend::DrawGeometry(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                 const Texture* texture) {
  if (vertexCount <= 0 || indexCount < 3) return;
  frame_.draws.push_back({static_cast<int>(frame_.vertices.size()), vertexCount, static_cast<int>(frame_.indices.size()),
                          indexCount, texture, texture ? texture->id() : 0, texture ? texture->version() : 0});
  if (texture) frame_.textures.push_back(texture->weak_from_this().lock());
  frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + vertexCount);
  frame_.indices.insert(frame_.indices.end(), indices, indices + indexCount);
}

bool WindowBackend::FrameRecord::SameAs(const FrameRecord& o) const {
  auto sameDraw = [](const Draw& a, const Draw& b) {
    return a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount && a.textureId == b.textureId && a.textureVersion == b.textureVersion;
  };
  static_assert(sizeof(PixelVertex) == 4 * sizeof(float) + 4, "a vertex is compared as its bytes");
  return background == o.background && viewport.x == o.viewport.x && viewport.y == o.viewport.y &&
         viewport.w == o.viewport.w && viewport.h == o.viewport.h && indices == o.indices &&
         vertices.size() == o.vertices.size() &&
         std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(PixelVertex)) == 0 &&
         std::equal(draws.begin(), draws.end(), o.draws.begin(), o.draws.end(), sameDraw);
}

void WindowBackend::EndFrame() {
  const bool capture = captureNext_;
  captureNext_ = false;
  if (!redraw_ && !capture && frame_.SameAs(shown_)) return;
  redraw_ = false;
  SdlBackend::BeginFrame(frame_.background);
  for (const Draw& d : frame_.draws)
    SdlBackend::DrawGeometry(frame_.vertices.data() + d.firstVertex, d.vertexCount, frame_.indices.data() + d.firstIndex,
                             d.indexCount, d.texture);
  if (capture && ReadViewport(captured_)) {
    capturedWidth_ = width();
    capturedHeight_ = height();
  }
  SDL_RenderPresent(renderer());
  ++presented_;
  std::swap(frame_, shown_);
}

bool WindowBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (captured_.empty()) return false;
  rgba = captured_;
  width = capturedWidth_;
  height = capturedHeight_;
  return true;
}

}  // namespace ink
