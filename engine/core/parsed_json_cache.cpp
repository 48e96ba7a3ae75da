/*
 * Keeps one parsed JSON document per key in a process-wide list guarded by a mutex. A lookup
 * matches on key plus exact text, or on key plus file stamp, and each hit or store advances a
 * shared clock that decides eviction. Callers share ownership of a parse, so it outlives its
 * entry's replacement.
 */
#include "engine/core/parsed_json_cache.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/json_text.h"

namespace ink::ParsedJsonCache {
namespace {

// Enough for a scene with all its prefabs and a few levels; the least recently used goes.
constexpr size_t kEntries = 64;

struct Entry {
  std::string key;
  std::string text;
  std::shared_ptr<const nlohmann::json> json;
  std::optional<FileAccess::FileStamp> stamp;  // of the file `text` was read from
  std::uint64_t used = 0;
};

struct Cache {
  std::mutex mutex;
  std::vector<Entry> entries;
  std::uint64_t clock = 0;
};

Cache& Shared() {
  static Cache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const nlohmann::json> Parse(const std::string& key, const std::string& text, std::string& error,
                                            const std::optional<FileAccess::FileStamp>& stamp) {
  Cache& cache = Shared();
  {
    std::lock_guard lock(cache.mutex);
    for (Entry& e : cache.entries)
      if (e.key == key && e.text == text) {
        e.used = ++cache.clock;
        // Replaces the old stamp even with none, after which Unchanged misses this key until a
        // stamped Parse.
        e.stamp = stamp;
        return e.json;
      }
  }
  // Parsing runs unlocked, so two threads may parse the same text; the later store overwrites the
  // earlier.
  auto parsed = std::make_shared<nlohmann::json>();
  // A failed parse leaves the key's older entry in place.
  if (!ParseJson(text, *parsed, error)) return nullptr;
  std::lock_guard lock(cache.mutex);
  auto same = std::find_if(cache.entries.begin(), cache.entries.end(), [&](const Entry& e) { return e.key == key; });
  // Only a new key evicts: with 64 entries held, a 65th key takes the slot with the lowest `used`.
  if (same == cache.entries.end() && cache.entries.size() == kEntries)
    same = std::min_element(cache.entries.begin(), cache.entries.end(),
                            [](const Entry& a, const Entry& b) { return a.used < b.used; });
  if (same == cache.entries.end()) same = cache.entries.emplace(cache.entries.end());
  *same = Entry{key, text, parsed, stamp, ++cache.clock};
  return parsed;
}

std::shared_ptr<const nlohmann::json> Unchanged(const std::string& key, const FileAccess::FileStamp& stamp) {
  if (!stamp.trusted) return nullptr;
  Cache& cache = Shared();
  std::lock_guard lock(cache.mutex);
  // An entry stored without a stamp never equals one, so it cannot match here.
  for (Entry& e : cache.entries)
    if (e.key == key && e.stamp == stamp) {
      e.used = ++cache.clock;
      return e.json;
    }
  return nullptr;
}

}  // namespace ink::ParsedJsonCache
