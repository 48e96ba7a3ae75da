// What a verify run shows: one table row per level, a summary per block of 30 levels and
// a closing line naming the levels not proven, the same as JSON, and a progress bar for
// a terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/verify/verify_level.h"

namespace app {

constexpr int kLevelsPerBlock = 30;

// How easy a block of the campaign is, over the levels of the run in it that could be
// played: how many are won by some simple stroke, how many with three stars, the mean
// easy share, how many are won by a careless dash.
struct BlockSummary {
  int first = 0, last = 0;
  int levels = 0;
  int simpleWins = 0;
  int simple3Star = 0;
  int carelessWins = 0;
  double easyShare = 0;
};

std::vector<BlockSummary> Blocks(const std::vector<LevelReport>& reports);

// The levels with an object in the HUD-safe region.
std::vector<int> HudOffenders(const std::vector<LevelReport>& reports);

void PrintTable(std::FILE* out, const std::vector<LevelReport>& reports);

// Why a level is not proven: "not winnable", "not losable", or its error.
std::string Shortfall(const LevelReport& r);

// Writes {"levels": [...], "blocks": [...], "hudOffending": [numbers], "proven": n,
// "notProven": [numbers]}; the error, if any.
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
