/*
 * Finds the player's level files and derives their titles and star keys from their paths.
 */
#include "vocabulary/MyLevels.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/data_path.h"

namespace MyLevels {

namespace fs = std::filesystem;

std::string Folder() { return ink::Platform::DataFile("MyLevels"); }

std::vector<std::string> List() {
  std::vector<std::string> files;
  std::error_code ec;
  // With ec, a missing folder yields an end iterator instead of an exception, so the list stays
  // empty.
  for (const auto& entry : fs::directory_iterator(Folder(), ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path().string());
  // Directory iteration has no specified order.
  std::sort(files.begin(), files.end());
  return files;
}

std::string StarsKey(const std::string& file) {
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(Folder(), ec);
  // Both paths are made canonical so that a relative spelling of the folder still matches.
  const fs::path parent = fs::weakly_canonical(fs::path(file), ec).parent_path();
  if (ec || parent != folder) return "";
  return "my_level_" + Title(file);
}

std::string Title(const std::string& file) { return fs::path(file).stem().string(); }

}  // namespace MyLevels
