#include "engine/platform/data_path.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace ink::Platform {

namespace fs = std::filesystem;

namespace {
std::optional<std::string>& Current() {
  static std::optional<std::string> path;
  return path;
}

std::string WithoutTrailingSeparator(std::string dir) {
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

bool Create(const std::string& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    why = "not a folder";
    return false;
  }
  return true;
}

std::string TemporaryFallback() {
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  std::string dir = (tmp / "inkshield").string();
  std::string why;
  if (!Create(dir, why)) Log::Error("data folder: the fallback " + dir + " cannot be created either: " + why);
  return dir;
}

// `dir`, created; false after one error line when it cannot be.
bool Use(const std::string& dir) {
  std::string why = "no folder given";
  if (dir.empty() || !Create(dir, why)) {
    Log::Error("data folder: \"" + dir + "\" cannot be created (" + why + ")");
    return false;
  }
  Current() = WithoutTrailingSeparator(dir);
  Settings::Reload();
  return true;
}

std::string PreferenceFolder() {
  char* pref = SDL_GetPrefPath("inkshield", "inkshield");
  if (!pref) return "";
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}
}  // namespace

const std::string& DataPath() {
  if (!Current()) {
    // INKSHIELD_DATA_DIR stands in for --data-dir (the test runs use it, so they never
    // write into a player's folder).
    const char* env = std::getenv("INKSHIELD_DATA_DIR");
    if (!Use(env && *env ? std::string(env) : PreferenceFolder())) {
      // Nobody chose a folder on the command line, so the game still starts, on one
      // under the temporary folder that it names.
      Current() = TemporaryFallback();
      Log::Error("data folder: using " + *Current() + " for this run");
      Settings::Reload();
    }
  }
  return *Current();
}

bool SetDataPath(const std::string& dir) { return Use(dir); }

std::string DataFile(const std::string& name) { return (fs::path(DataPath()) / name).string(); }

}  // namespace ink::Platform
