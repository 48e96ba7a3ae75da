/*
 * Draws pixel-space geometry through an SDL_Renderer and keeps GPU-side copies of the textures it
 * uses. Attach must come first; each BeginFrame then frees stale copies, clears the output and
 * confines drawing to the game view. Textures are uploaded on first use, made again when their
 * version changes, and tracked by weak references so the cache does not keep them alive.
 */
#include "engine/render/sdl_backend.h"

#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace ink {

SdlBackend::~SdlBackend() { DestroyRenderer(); }

void SdlBackend::DestroyRenderer() {
  // The textures go first because destroying an SDL renderer also frees its textures, which would
  // leave these pointers dangling. Emptying the map and nulling the renderer lets the destructor
  // run this again after an earlier call.
  for (auto& [id, u] : uploads_) SDL_DestroyTexture(u.texture);
  uploads_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlBackend::Attach(SDL_Renderer* renderer, PixelRect viewport) {
  renderer_ = renderer;
  viewport_ = viewport;
  SDL_RendererInfo info{};
  // If the query fails, the renderer counts as not software, and followsGlRules() returns true.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlBackend::BeginFrame(Color bg) {
  ResetCounts();
  DropUnusedTextures();
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
  SDL_RenderClear(renderer_);
  SDL_Rect v{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  SDL_RenderSetViewport(renderer_, &v);
  // SDL takes the clip rectangle relative to the viewport, so it starts at (0, 0) rather than at
  // the viewport's offset.
  SDL_Rect clip{0, 0, viewport_.w, viewport_.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  FillView(bg);
}

void SdlBackend::FillView(Color bg) {
  auto ch = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
  SDL_SetRenderDrawColor(renderer_, ch(bg.r), ch(bg.g), ch(bg.b), 255);
  // A null rectangle fills the current viewport, so the viewport must be set beforehand. The
  // background's own alpha is ignored.
  SDL_RenderFillRect(renderer_, nullptr);
}

void SdlBackend::DrawGeometry(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount,
                              const Texture* texture) {
  if (vertexCount <= 0 || indexCount < 3) return;
  CountDraw(indexCount);
  static_assert(sizeof(SDL_Color) == 4 && offsetof(PixelVertex, r) + 4 == offsetof(PixelVertex, u),
                "a vertex's colour is read as an SDL_Color");
  SDL_Texture* tex = texture ? Find(*texture) : nullptr;
  // Handed over in place: SDL reads the vertices the indices name.
  constexpr int stride = sizeof(PixelVertex);
  if (SDL_RenderGeometryRaw(renderer_, tex, &vertices->x, stride, reinterpret_cast<const SDL_Color*>(&vertices->r),
                            stride, &vertices->u, stride, vertexCount, indices, indexCount, sizeof(int)) != 0)
    Log::Warning(std::string("Drawing failed: ") + SDL_GetError());
}

SDL_Texture* SdlBackend::Find(const Texture& t) {
  // Uploads are keyed by texture id. A matching version is reused; otherwise the old SDL texture
  // is destroyed and a new one made, which also handles a changed size.
  Upload& u = uploads_[t.id()];
  if (u.texture && u.version == t.version()) return u.texture;
  if (u.texture) {
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
  }
  u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
  if (!u.texture) {
    Log::Warning(std::string("A texture cannot be made: ") + SDL_GetError());
    uploads_.erase(t.id());
    return nullptr;
  }
  SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
  // The last argument is the length of a row in bytes, four per RGBA pixel.
  SDL_UpdateTexture(u.texture, nullptr, t.pixels().data(), t.width() * 4);
  u.owner = t.weak_from_this();
  u.version = t.version();
  return u.texture;
}

void SdlBackend::DropUnusedTextures() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.texture);
      // Erasing invalidates the iterator, so the loop continues from the one that erase returns.
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlBackend::ReadViewport(std::vector<std::uint8_t>& rgba) {
  // Four bytes per pixel with no row padding: a 720 by 1280 view takes 3,686,400 bytes.
  rgba.assign(static_cast<size_t>(viewport_.w) * static_cast<size_t>(viewport_.h) * 4, 0);
  // No rectangle: exactly the current viewport, the game view.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), viewport_.w * 4) != 0) {
    Log::Warning(std::string("The frame cannot be read back: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace ink
