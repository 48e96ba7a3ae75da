/*
 * Packs a frame's draws into shared vertex and index arrays and compares whole frames. Begin
 * empties the record, then each Add appends one draw, whose offsets tell where its part of the
 * arrays starts.
 */
#include "engine/render/frame_record.h"

#include <algorithm>
#include <cstring>

#include "engine/render/texture.h"

namespace ink {

void FrameRecord::Begin(Color bg, PixelRect view) {
  background = bg;
  viewport = view;
  vertices.clear();
  indices.clear();
  draws.clear();
  textures.clear();
}

void FrameRecord::Add(const PixelVertex* v, int vertexCount, const int* i, int indexCount, const Texture* texture) {
  if (vertexCount <= 0 || indexCount < 3) return;
  // The offsets are the array sizes before this draw's data goes in, so this must come ahead of
  // the inserts below.
  draws.push_back({static_cast<int>(vertices.size()), vertexCount, static_cast<int>(indices.size()), indexCount,
                   texture, texture ? texture->id() : 0, texture ? texture->version() : 0});
  // Takes a share in the texture's ownership; the entry is null if no shared_ptr owns it.
  // Untextured draws add none, so this list does not line up with draws.
  if (texture) textures.push_back(texture->weak_from_this().lock());
  vertices.insert(vertices.end(), v, v + vertexCount);
  indices.insert(indices.end(), i, i + indexCount);
}

bool FrameRecord::SameAs(const FrameRecord& o) const {
  auto sameDraw = [](const Draw& a, const Draw& b) {
    return a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount && a.textureId == b.textureId && a.textureVersion == b.textureVersion;
  };
  // Padding would hold arbitrary bytes and make equal vertices compare as different.
  static_assert(sizeof(PixelVertex) == 4 * sizeof(float) + 4, "a vertex is compared as its bytes");
  return background == o.background && viewport == o.viewport && indices == o.indices &&
         vertices.size() == o.vertices.size() &&
         (vertices.empty() ||  // memcmp may not be given the null data of an empty list
          std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(PixelVertex)) == 0) &&
         std::equal(draws.begin(), draws.end(), o.draws.begin(), o.draws.end(), sameDraw);
}

}  // namespace ink
