/*
 * Finds settings by key, first in settings.json and then in the environment. Lookup fills one
 * shared cache from the file when it is not marked as loaded. Reload only clears that mark, so the
 * file is read at the next Get or Has.
 */
#include "engine/platform/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/file_access.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"

namespace ink::Platform {

namespace {
struct FileSettings {
  bool loaded = false;
  std::map<std::string, std::string> values;
};

FileSettings& Cache() {
  static FileSettings cache;
  return cache;
}

void Load(FileSettings& s) {
  s.loaded = true;
  // Old values go first, so a key dropped from the file, or a file now absent, leaves nothing
  // behind.
  s.values.clear();
  std::string path = DataFile("settings.json");
  std::string text, why;
  const FileAccess::ReadResult read = FileAccess::Read(path, text, why, FileAccess::Links::Refuse);
  if (read == FileAccess::ReadResult::Absent) return;  // no file: the environment alone
  nlohmann::json j;
  if (read != FileAccess::ReadResult::Ok || !ParseJson(text, j, why) || !j.is_object()) {
    Log::Error("settings: " + path + " " + (why.empty() ? "is not a JSON object" : why) + "; it is ignored");
    return;
  }
  // Numbers and booleans are kept as their JSON text, so 5 becomes "5". A null, array or object is
  // skipped, and the other keys still load.
  for (auto& [key, value] : j.items()) {
    if (value.is_string())
      s.values[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      s.values[key] = value.dump();
    else
      Log::Warning("settings: " + path + ": \"" + key + "\" is not a text, number or boolean; ignored");
  }
}

// An empty text counts as a value in both places, so Has is then true and Get returns "" instead
// of the fallback.
std::optional<std::string> Lookup(const std::string& key) {
  FileSettings& s = Cache();
  if (!s.loaded) Load(s);
  auto it = s.values.find(key);
  if (it != s.values.end()) return it->second;
  if (const char* env = std::getenv(Settings::EnvironmentName(key).c_str())) return std::string(env);
  return std::nullopt;
}
}  // namespace

namespace Settings {

std::string Get(const std::string& key, const std::string& fallback) {
  return Lookup(key).value_or(fallback);
}

bool Has(const std::string& key) { return Lookup(key).has_value(); }

void Reload() { Cache().loaded = false; }

std::string EnvironmentName(const std::string& key) {
  std::string name = "INKSHIELD_";
  for (char ch : key) {
    // isalnum and toupper are undefined for negative values other than EOF, which a plain char can
    // hold.
    const auto c = static_cast<unsigned char>(ch);
    name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  }
  return name;
}

}  // namespace Settings

std::string MaskSecret(const std::string& secret) {
  constexpr size_t kShown = 4;
  // The cut below would show a text this short in full: "abcd" gives "...", while "abcde" gives
  // "abcd...". An empty one stays empty.
  if (secret.size() <= kShown) return secret.empty() ? "" : "...";
  return secret.substr(0, kShown) + "...";
}

}  // namespace ink::Platform
