/*
 * Rasterises whole texts through SDL_ttf and keeps the textures in a least-recently-used cache.
 * Get clamps the key, answers from entries_ or calls Rasterise, then records the result and
 * evicts. entries_, recency_ and bytes_ must change together: each entry holds an iterator to its
 * key in the list, and bytes_ is the sum of the cached pixel buffers. Open fonts live in a
 * separate map that is emptied as a whole when full.
 */
#include "engine/ui/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ink {
namespace {

// Fonts open at once; a window dragged through many sizes closes the older ones.
constexpr std::size_t kMaxFonts = 16;

// A trailing newline yields an empty last line, so "a\n" gives two lines and keeps the height of
// both.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

TextCache::TextCache(Engine&) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Warning(std::string("Text: the font library cannot start: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Fonts have to be closed before TTF_Quit shuts down the library they belong to.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

// The map owns the returned font, and a later call for a new path or size may close it, so a
// caller must not hold on to it.
TTF_Font* TextCache::Font(const std::string& path, int pixelSize) {
  auto it = fonts_.find({path, pixelSize});
  if (it != fonts_.end()) return it->second;
  // A path that failed once is not tried again at another size, which spares a label drawn every
  // frame from reopening the file and logging each time.
  if (!ttfReady_ || badFonts_.count(path)) return nullptr;
  if (fonts_.size() >= kMaxFonts) {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
  }
  std::string file = Resources::FilePath(path, ".ttf");
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    badFonts_.insert(path);
    Log::Warning("Text: font \"" + path + "\" cannot be opened (" + file + "): " + TTF_GetError());
    return nullptr;
  }
  fonts_[{path, pixelSize}] = font;
  return font;
}

std::shared_ptr<Texture> TextCache::Rasterise(const TextKey& key) {
  TTF_Font* font = Font(key.font, key.pixelSize);
  if (!font) return nullptr;
  // Bold and normal keys share one open font, so the style is set on every call, and before
  // measuring because it affects the widths.
  TTF_SetFontStyle(font, key.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);

  // Measured first: an absurdly long text is refused rather than eating memory.
  std::vector<std::string> texts = SplitLines(key.text);
  int lineSkip = std::max(TTF_FontLineSkip(font), 1);
  int widest = 1;
  for (const std::string& line : texts) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  // Width times total height times 4 bytes per pixel, worked out in double so that a huge text
  // cannot overflow an int.
  if (static_cast<double>(widest) * lineSkip * static_cast<double>(texts.size()) * 4 > kMaxBytes) {
    // Neither key ordering before the other means they are equal, so repeating the last refused
    // request stays silent.
    if (lastRefused_ && !(*lastRefused_ < key) && !(key < *lastRefused_)) return nullptr;
    lastRefused_ = key;
    Log::Warning("Text: a text of " + std::to_string(key.text.size()) + " bytes at " +
                 std::to_string(key.pixelSize) + " pixels is too large to draw");
    return nullptr;
  }

  // Each line white on transparent, then stacked into one picture.
  std::vector<SDL_Surface*> lines;
  int width = 1;
  for (const std::string& line : texts) {
    SDL_Surface* s = nullptr;
    if (!line.empty()) {
      if (SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        // The blended surface is ARGB, while the copy below moves raw bytes into an RGBA buffer.
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
      }
    }
    if (s) width = std::max(width, s->w);
    // Null is kept for an empty or failed line so that the index still gives the line's row.
    lines.push_back(s);
  }
  int height = lineSkip * static_cast<int>(lines.size());
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* s = lines[i];
    if (!s) continue;
    int x0 = key.align == LineAlign::Left ? 0 : key.align == LineAlign::Right ? width - s->w : (width - s->w) / 2;
    int y0 = static_cast<int>(i) * lineSkip;
    // A line's surface can be taller than lineSkip, so the last one is cut at the bottom edge
    // instead of running past the buffer.
    int rows = std::min(s->h, height - y0);
    for (int y = 0; y < rows; ++y) {
      // Rows are stepped by pitch, which may be larger than the width times 4.
      const auto* src = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
      std::uint8_t* dst =
          rgba.data() +
          (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 4;
      std::memcpy(dst, src, static_cast<std::size_t>(s->w) * 4);
    }
    SDL_FreeSurface(s);
  }
  return Texture::FromPixels(width, height, std::move(rgba));
}

std::shared_ptr<Texture> TextCache::Get(const TextKey& requested) {
  if (requested.text.empty()) return nullptr;
  TextKey key = requested;
  key.pixelSize = std::clamp(key.pixelSize, kMinPixelSize, kMaxPixelSize);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    // Splicing moves the list node without invalidating iterators, so the entry's `use` still
    // points at its key.
    recency_.splice(recency_.begin(), recency_, it->second.use);
    return it->second.texture;
  }
  std::shared_ptr<Texture> texture = Rasterise(key);
  if (!texture) return nullptr;
  // Pushed first because the entry stores the iterator to this new front node.
  recency_.push_front(key);
  entries_[key] = {texture, recency_.begin()};
  bytes_ += texture->pixels().size();
  Evict();
  return texture;
}

void TextCache::Evict() {
  // The newest entry always stays, however large.
  while (entries_.size() > 1 && (entries_.size() > kMaxEntries || bytes_ > kMaxBytes)) {
    auto it = entries_.find(recency_.back());
    // Takes off what Get added, which balances only while a cached texture's pixel buffer keeps
    // its size. Callers still holding the shared pointer keep the texture alive after it leaves
    // the cache.
    bytes_ -= it->second.texture->pixels().size();
    entries_.erase(it);
    recency_.pop_back();
  }
}

}  // namespace ink
