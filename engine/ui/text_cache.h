// Text rasterised with SDL_ttf into textures, kept while in use.
//
// Each entry is one text at one pixel size and style, drawn white on transparent so any
// colour is a tint; the least recently used entries go once there are more than
// `kMaxEntries` or their pixels pass `kMaxBytes`. Fonts are opened once per file and
// pixel size.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace ink {

enum class LineAlign { Left, Center, Right };

struct TextKey {
  std::string font;  // resource path, "Fonts/Comfortaa-Bold"
  std::string text;  // lines split at '\n'
  int pixelSize = 0;
  bool bold = false;
  LineAlign align = LineAlign::Center;
  auto Tie() const { return std::tie(font, text, pixelSize, bold, align); }
  bool operator<(const TextKey& o) const { return Tie() < o.Tie(); }
};

class TextCache : public EngineService {
 public:
  static constexpr std::size_t kMaxEntries = 256;
  static constexpr std::size_t kMaxBytes = 64u << 20;
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 512;

  explicit TextCache(Engine& engine);
  ~TextCache() override;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `key` (pixel size clamped to kMinPixelSize..kMaxPixelSize); null for
  // an empty text, a font that cannot be opened (one warning per font) or a picture that
  // would pass kMaxBytes (a warning, repeated only for another text).
  std::shared_ptr<Texture> Get(const TextKey& key);
  std::size_t entryCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::list<TextKey>::iterator use;  // position in the recency list
  };
  TTF_Font* Font(const std::string& path, int pixelSize);
  std::shared_ptr<Texture> Rasterise(const TextKey& key);
  void Evict();

  bool ttfReady_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> badFonts_;
  std::map<TextKey, Entry> entries_;
  std::list<TextKey> recency_;  // most recent first
  std::size_t bytes_ = 0;
  std::optional<TextKey> lastRefused_;  // warned about already
};

}  // namespace ink
