/*
 * Records each frame's draws, compares the record with the one last shown, and paints only when
 * something differs or a redraw or capture was asked for. BeginFrame and DrawGeometry merely fill
 * frame_; EndFrame then skips the frame, patches the kept picture or draws straight into the
 * window, and swaps frame_ with shown_. The three must therefore come in that order, on a backend
 * from Create, which has attached the renderer they use. picture_ is a valid base for patching
 * only while pictureShown_ is true, that is, while it matches shown_.
 */
#include "engine/render/window_backend.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/window_warm_up.h"

namespace ink {

// The backend object is made last, once window and renderer both exist, so until then each failure
// has to release by hand what the steps before it acquired.
std::unique_ptr<WindowBackend> WindowBackend::Create(const std::string& title, int width, int height, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("No display: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it sets the filter for later textures;
  // picture_ overrides it with nearest.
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
  // The hint needs override priority here: a value from the environment outranks a plain
  // SDL_SetHint, and the second attempt would go through EGL again. UsesEgl reads the same hint,
  // so it reports GLX from here on.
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
  // Zeroed so that a failed query leaves flags at 0; targets_ is then false and frames are drawn
  // whole.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0) {
    // A prefix test, so that "opengles2" counts as well as "opengl".
    const bool gl = std::string(info.name).rfind("opengl", 0) == 0;
    const char* api = !(gl && x11) ? "" : UsesEgl() ? " through EGL" : " through GLX";
    Log::Info(std::string("window: ") + info.name + " renderer" + api);
  }
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  b->window_ = w;
  b->Attach(r, {});
  b->targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  // Needs the renderer attached above, because the output size is asked of it.
  b->RefreshViewport();
  return b;
}

// An unset hint counts as EGL, so the answer before Create has set the hint agrees with the one
// after.
bool WindowBackend::UsesEgl() { return SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_TRUE); }

// Textures belong to the renderer and the renderer to the window, so they go in that order. The
// renderer cannot be left to the base class, whose destructor runs after this body, when the
// window is gone.
WindowBackend::~WindowBackend() {
  if (picture_) SDL_DestroyTexture(picture_);
  DestroyRenderer();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // balances the one in Create
}

void WindowBackend::RefreshViewport() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer(), &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
  SetViewport(Letterbox(w, h));
}

// For example, a window 800 points wide with 1600 pixels of output gives pixelsPerPointX = 2. If
// the output size cannot be had, points stand in for pixels and both scales are 1; the floor of 1
// keeps a window of no size from dividing by zero.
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
  // Fitted again for each frame, so a resize shows up as a changed viewport, which makes
  // DrawIntoPicture repaint everything.
  RefreshViewport();
  frame_.Begin(background, viewport());
}

void WindowBackend::DrawGeometry(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                 const Texture* texture) {
  frame_.Add(vertices, vertexCount, indices, indexCount, texture);
}

void WindowBackend::EndFrame() {
  const bool capture = captureNext_;
  captureNext_ = false;
  // A capture forces the drawing even of an unchanged frame, since the pixels are read from what
  // has just been drawn. On this return shown_ stays the record to compare with.
  if (!redraw_ && !capture && frame_.SameAs(shown_)) return;
  const bool afresh = redraw_;
  redraw_ = false;
  if (!DrawIntoPicture(afresh)) DrawWhole();
  // Read before presenting: SDL leaves the back buffer's contents undefined after
  // SDL_RenderPresent.
  if (capture && ReadViewport(captured_)) {
    capturedWidth_ = width();
    capturedHeight_ = height();
  }
  SDL_RenderPresent(renderer());
  ++presented_;
  // Only after drawing, which compares frame_ with shown_. Swapping also lets the two records
  // reuse each other's storage.
  std::swap(frame_, shown_);
}

void WindowBackend::DrawWhole() {
  // The kept picture misses this frame. Were it still marked as shown, the next frame would patch
  // only its differences from this one onto older pixels.
  pictureShown_ = false;
  SdlBackend::BeginFrame(frame_.background);
  const bool glRules = followsGlRules();
  if (glRules) visible_.Find(frame_, {{0, 0, frame_.viewport.w, frame_.viewport.h}});
  for (std::size_t k = 0; k < frame_.draws.size(); ++k) {
    const FrameRecord::Draw& d = frame_.draws[k];
    // Both index lists count from the draw's first vertex, so either one goes with the vertex
    // pointer moved by firstVertex.
    const int* indices = glRules ? visible_.indices().data() + visible_.first(k) : frame_.indices.data() + d.firstIndex;
    SdlBackend::DrawGeometry(frame_.vertices.data() + d.firstVertex, d.vertexCount, indices,
                             glRules ? visible_.count(k) : d.indexCount, d.texture);
  }
}

bool WindowBackend::DrawIntoPicture(bool afresh) {
  // Other renderers may fill pixels by other rules, where a part drawn again would not
  // match the rest.
  if (!followsGlRules() || !targets_) return false;
  const PixelRect& view = frame_.viewport;
  const PixelRect whole{0, 0, view.w, view.h};
  // Tested before MakePicture, which overwrites the stored size: a new texture has no contents
  // worth patching, so a change of size must already have selected the whole view.
  afresh = afresh || !pictureShown_ || pictureWidth_ != view.w || pictureHeight_ != view.h ||
           !(frame_.background == shown_.background) || !(frame_.viewport == shown_.viewport);
  std::vector<PixelRect> all{whole};
  const std::vector<PixelRect>* parts = &all;
  if (!afresh) {
    constexpr int kMaxParts = 8;
    // Past this share of the view, drawing the changed part and copying the picture
    // costs more than drawing the whole frame.
    constexpr double kMostlyChanged = 0.5;
    parts = &changes_.Between(shown_, frame_, kMaxParts, kMostlyChanged);
    // With a coverage of 0.6 the caller draws the whole frame; with 0.4 the parts are patched.
    // DrawWhole then marks the picture as out of date.
    if (changes_.coverage() > kMostlyChanged) return false;
  }
  if (!MakePicture(view.w, view.h)) return false;
  visible_.Find(frame_, *parts);
  ResetCounts();
  DropUnusedTextures();
  if (SDL_SetRenderTarget(renderer(), picture_) != 0) {
    Log::Warning(std::string("The window's picture cannot be drawn into: ") + SDL_GetError());
    // Nothing sets this back to true, so later frames go to DrawWhole without trying again.
    targets_ = false;
    return false;
  }
  SDL_RenderSetViewport(renderer(), nullptr);
  for (const PixelRect& part : *parts) DrawInside(part);
  SDL_SetRenderTarget(renderer(), nullptr);
  // The window's viewport is still the game view set at the end of an earlier frame, and copies
  // are placed relative to it. Left in place, a view at x = 100 would be copied to x = 200.
  SDL_RenderSetViewport(renderer(), nullptr);
  SDL_RenderSetClipRect(renderer(), nullptr);
  SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);  // the letterbox bars
  SDL_RenderClear(renderer());
  const SDL_Rect to{view.x, view.y, view.w, view.h};
  SDL_RenderCopy(renderer(), picture_, nullptr, &to);
  SDL_RenderSetViewport(renderer(), &to);  // the game view, for reading the frame back
  pictureShown_ = true;
  return true;
}

bool WindowBackend::MakePicture(int width, int height) {
  if (picture_ && pictureWidth_ == width && pictureHeight_ == height) return true;
  if (picture_) SDL_DestroyTexture(picture_);
  // Cleared before creation, so that neither a failure nor a fresh, undefined texture passes for
  // the last frame.
  pictureShown_ = false;
  picture_ = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!picture_) {
    Log::Warning(std::string("The window keeps no picture between frames: ") + SDL_GetError());
    targets_ = false;
    return false;
  }
  // Copied pixel for pixel, replacing what is under it.
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  pictureWidth_ = width;
  pictureHeight_ = height;
  return true;
}

void WindowBackend::DrawInside(const PixelRect& clip) {
  const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(renderer(), &rect);
  // Laid down again first, so that translucent triangles blend with the background and not with
  // the last frame's pixels.
  FillView(frame_.background);
  const bool whole = clip.x == 0 && clip.y == 0 && clip.w == frame_.viewport.w && clip.h == frame_.viewport.h;
  // A triangle is sent if its box, with a pixel to spare, meets the clip.
  const float left = static_cast<float>(clip.x) - 1, top = static_cast<float>(clip.y) - 1;
  // A clip with x = 10 and w = 20 gives 9 to 31: a triangle whose largest x is 8.5 is skipped, one
  // that reaches 9 is sent. Sending too many is harmless, as the clip rectangle cuts them.
  const float right = static_cast<float>(clip.x + clip.w) + 1, bottom = static_cast<float>(clip.y + clip.h) + 1;
  for (std::size_t k = 0; k < frame_.draws.size(); ++k) {
    const FrameRecord::Draw& d = frame_.draws[k];
    const PixelVertex* vertices = frame_.vertices.data() + d.firstVertex;
    const int* indices = visible_.indices().data() + visible_.first(k);
    const int indexCount = visible_.count(k);
    if (whole) {
      SdlBackend::DrawGeometry(vertices, d.vertexCount, indices, indexCount, d.texture);
      continue;
    }
    clipped_.clear();
    for (int i = 0; i + 3 <= indexCount; i += 3) {
      const PixelVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
      if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right ||
          std::max({a.y, b.y, c.y}) < top || std::min({a.y, b.y, c.y}) > bottom)
        continue;
      // Survivors keep their order, which blending and overlap depend on.
      clipped_.insert(clipped_.end(), indices + i, indices + i + 3);
    }
    SdlBackend::DrawGeometry(vertices, d.vertexCount, clipped_.data(), static_cast<int>(clipped_.size()), d.texture);
  }
}

// Hands out the last captured frame, not the window's present contents: CaptureNextFrame and then
// EndFrame must have run. Until a capture has succeeded it returns false and leaves the arguments
// alone.
bool WindowBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (captured_.empty()) return false;
  rgba = captured_;
  width = capturedWidth_;
  height = capturedHeight_;
  return true;
}

}  // namespace ink
