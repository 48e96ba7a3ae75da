// One frame as a back end was given it: the geometry of each draw in order, with the
// texture it samples, kept so the frame can be drawn later or matched against another.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"

namespace ink {

struct FrameRecord {
  struct Draw {
    int firstVertex, vertexCount, firstIndex, indexCount;  // indices count from firstVertex
    const Texture* texture;
    std::uint64_t textureId, textureVersion;
  };
  Color background;
  PixelRect viewport{};
  std::vector<PixelVertex> vertices;
  std::vector<int> indices;
  std::vector<Draw> draws;
  std::vector<std::shared_ptr<const Texture>> textures;  // alive until the frame is drawn

  void Begin(Color background, PixelRect viewport);
  void Add(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount, const Texture* texture);
  // The same geometry, textures, background and view: the same picture.
  bool SameAs(const FrameRecord& o) const;
};

}  // namespace ink
