// Drawing through an SDL_Renderer: the shared part of the window and off-screen back
// ends. Geometry goes through SDL_RenderGeometry inside the game view's viewport.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"

namespace ink {

class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int width() const override { return viewport_.w; }
  int height() const override { return viewport_.h; }
  void BeginFrame(Color background) override;
  void DrawGeometry(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount,
                    const Texture* texture) override;
  bool followsGlRules() const override { return !software_; }
  // Where the game view lies in the output, in output pixels.
  const PixelRect& viewport() const { return viewport_; }

 protected:
  SdlBackend() = default;
  // Takes over `renderer` (destroyed with the back end) and draws into the given view.
  void Attach(SDL_Renderer* renderer, PixelRect viewport);
  void SetViewport(PixelRect viewport) { viewport_ = viewport; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Paints the viewport (inside the clip) with the opaque colour `bg`.
  void FillView(Color bg);
  // Reads the game view of what has been drawn so far.
  bool ReadViewport(std::vector<std::uint8_t>& rgba);
  // Frees uploads of textures nobody holds any more.
  void DropUnusedTextures();
  // Frees the uploads and the renderer (for targets that must outlive it).
  void DestroyRenderer();

 private:
  struct Upload {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  SDL_Texture* Find(const Texture& t);

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;  // SDL's own rasteriser rather than a GPU driver's
  PixelRect viewport_{};
  std::unordered_map<std::uint64_t, Upload> uploads_;
};

}  // namespace ink
