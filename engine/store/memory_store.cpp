#include "engine/store/prefs.h"

namespace ink {

int MemoryStore::GetInt(const std::string& key, int def) {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

void MemoryStore::SetInt(const std::string& key, int value) { values_[key] = value; }

std::string MemoryStore::GetString(const std::string& key, const std::string& def) {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

bool MemoryStore::HasKey(const std::string& key) { return values_.count(key) != 0; }

void MemoryStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryStore::DeleteAll() { values_.clear(); }

}  // namespace ink
