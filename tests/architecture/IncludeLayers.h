// Reads the table of game layers (cmake/game_layers.txt) and finds every #include in a
// source tree that reaches a game folder its own folder may not include.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

struct LayerTable {
  std::vector<std::string> order;                     // bottom first
  std::map<std::string, std::set<std::string>> mayInclude;  // besides itself and engine/
  std::vector<std::string> errors;                    // lines that break the table's own rules
};

// A folder may only name folders listed before it, so the table can hold no circle.
inline LayerTable ReadLayerTable(const std::filesystem::path& file) {
  LayerTable t;
  std::ifstream in(file);
  if (!in) t.errors.push_back("cannot read " + file.string());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      t.errors.push_back("no colon: " + line);
      continue;
    }
    const std::string folder = line.substr(0, colon);
    std::istringstream below(line.substr(colon + 1));
    std::set<std::string>& allowed = t.mayInclude[folder];
    for (std::string d; below >> d;) {
      if (!t.mayInclude.count(d) || d == folder)
        t.errors.push_back(folder + " names " + d + ", which is not below it");
      allowed.insert(d);
    }
    t.order.push_back(folder);
  }
  return t;
}

// "flow/GameManager.cpp includes screens/UINavigation.h" for each include of a game
// folder that the table does not allow from the including file's folder. Folders of the
// tree that the table does not name are not game code (engine/, tests/, tools/...).
inline std::vector<std::string> UpwardIncludes(const std::filesystem::path& root, const LayerTable& t) {
  namespace fs = std::filesystem;
  static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z_]+)/([^"]+)")re");
  std::vector<std::string> found;
  for (const std::string& folder : t.order) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        if (target == folder || !t.mayInclude.count(target)) continue;
        if (t.mayInclude.at(folder).count(target)) continue;
        found.push_back(fs::relative(entry.path(), root).generic_string() + " includes " + target + "/" +
                        m[2].str());
      }
    }
  }
  return found;
}
