// What a verify run shows: one table row per level and a closing line naming the levels
// not proven, the same as JSON, and a progress bar for a terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/verify/verify_level.h"

namespace app {

void PrintTable(std::FILE* out, const std::vector<LevelReport>& reports);

// Why a level is not proven: "not winnable", "not losable", or its error.
std::string Shortfall(const LevelReport& r);

// Writes {"levels": [...], "proven": n, "notProven": [numbers]}; the error, if any.
std::optional<std::string> WriteJsonReport(const std::string& path, const std::vector<LevelReport>& reports);

// A one-line bar redrawn in place on a terminal.
class ProgressBar {
 public:
  ProgressBar(std::FILE* out, size_t total);
  void Show(size_t done, int lastLevel);
  void Clear();

 private:
  std::FILE* out_;
  size_t total_;
};

}  // namespace app
