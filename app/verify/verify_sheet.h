// Contact sheets of a verify run: each level's starting layout, as the player first sees
// it, with its best winning stroke drawn over it, small enough that 30 levels fit in one
// picture. A green bar under a level means proven both ways, a red one not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/verify/verify_level.h"

namespace app {

constexpr size_t kLevelsPerSheet = 30;

// The file of the sheet `n` (0-based) of `path`: path itself, then "name-2.png", ...
std::string SheetFile(const std::string& path, size_t n);

// Writes one sheet per kLevelsPerSheet reports; the reason when one cannot be written.
std::optional<std::string> WriteSheets(const std::string& path, const std::vector<LevelReport>& reports);

}  // namespace app
