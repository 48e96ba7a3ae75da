// The campaign's stroke files, assets/levels/strokes/Level-N.win.json, .lose.json and
// .sloppy.json, with the level and the outcome each one proves.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct StrokeFile {
  std::filesystem::path path;
  int number = 0;       // Level-N
  std::string kind;     // "win", "lose" or "sloppy"
  std::string outcome;  // "win" or "lose": a sloppy stroke wins too, with fewer stars

};

// The stars each level's win and sloppy files earn, as the replays report them.
class StrokeStars {
 public:
  void Record(const StrokeFile& f, int stars) {
    if (f.kind == "win") clean_[f.number] = stars;
    if (f.kind == "sloppy") sloppy_[f.number] = stars;
  }
  // The levels past the school (the first 30 teach) whose sloppy win earns no fewer stars
  // than their clean one.
  std::vector<int> SloppyAsGoodAsClean() const {
    constexpr int kLastSchoolLevel = 30;
    std::vector<int> out;
    for (const auto& [number, stars] : sloppy_)
      if (number > kLastSchoolLevel && clean_.count(number) && stars >= clean_.at(number)) out.push_back(number);
    return out;
  }

 private:
  std::map<int, int> clean_, sloppy_;
};

inline std::vector<StrokeFile> CampaignStrokeFiles() {
  std::vector<StrokeFile> files;
  const std::filesystem::path dir = std::filesystem::path(INK_ASSETS_DIR) / "levels" / "strokes";
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    int number = 0;
    char kind[8] = {};
    const std::string name = entry.path().filename().string();
    if (std::sscanf(name.c_str(), "Level-%d.%6[a-z]", &number, kind) != 2) continue;
    if (name != "Level-" + std::to_string(number) + "." + kind + ".json") continue;
    const std::string k = kind;
    if (k == "win" || k == "lose" || k == "sloppy") files.push_back({entry.path(), number, k, k == "lose" ? "lose" : "win"});
  }
  return files;
}
