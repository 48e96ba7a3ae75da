/*
 * Keeps the preferences in a map whose entries hold either an int or a text, so they vanish with
 * the object. Reads go through one typed lookup that takes its type from the default.
 */
#include "engine/store/prefs.h"

namespace ink {
namespace {

// The value under `key` when it holds a T, else `def`.
template <class T>
T ValueOr(const std::map<std::string, std::variant<int, std::string>>& values, const std::string& key,
          const T& def) {
  auto it = values.find(key);
  if (it == values.end()) return def;
  // get_if gives null when the entry holds the other type, so reading a stored "5" as an int
  // yields the default, without conversion.
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : def;
}

}  // namespace

int MemoryStore::GetInt(const std::string& key, int def) { return ValueOr(values_, key, def); }

void MemoryStore::SetInt(const std::string& key, int value) { values_[key] = value; }

std::string MemoryStore::GetString(const std::string& key, const std::string& def) {
  return ValueOr(values_, key, def);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

bool MemoryStore::HasKey(const std::string& key) { return values_.count(key) != 0; }

void MemoryStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryStore::DeleteAll() { values_.clear(); }

}  // namespace ink
