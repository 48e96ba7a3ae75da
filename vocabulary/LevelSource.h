// Which level template a play or a preview is of: a campaign level by its 0-based index,
// or a template file of its own (a player's level, a level being edited).
#pragma once

#include <string>

#include "vocabulary/LevelResource.h"

struct LevelSource {
  int index = 0;     // a campaign level; unused for a file
  std::string file;  // the template file; empty for a campaign level

  static LevelSource Campaign(int index) { return LevelSource{index, {}}; }
  static LevelSource File(std::string path) { return LevelSource{0, std::move(path)}; }
  bool IsFile() const { return !file.empty(); }
  // What the level's random draws are seeded from: the template it plays, so that a later
  // level built on a template meets the swarm the template was proven (and hinted) with.
  int Seed() const { return IsFile() ? 0 : LevelResourceNumber(index) - 1; }
  // What messages and the template cache call it: "Levels/Level-7" or the file's path.
  std::string Name() const { return IsFile() ? file : LevelResourcePath(index); }
  bool operator==(const LevelSource&) const = default;
};
