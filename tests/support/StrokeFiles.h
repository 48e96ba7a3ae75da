// The campaign's stroke files, assets/levels/strokes/Level-N.win.json and .lose.json,
// with the level and the outcome each one proves.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct StrokeFile {
  std::filesystem::path path;
  int number = 0;       // Level-N
  std::string outcome;  // "win" or "lose"
};

inline std::vector<StrokeFile> CampaignStrokeFiles() {
  std::vector<StrokeFile> files;
  const std::filesystem::path dir = std::filesystem::path(INK_ASSETS_DIR) / "levels" / "strokes";
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    int number = 0;
    char outcome[8] = {};
    if (std::sscanf(entry.path().filename().string().c_str(), "Level-%d.%4[a-z].json", &number, outcome) == 2)
      files.push_back({entry.path(), number, outcome});
  }
  return files;
}
