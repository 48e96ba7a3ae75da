// The per-user data folder: the store, settings.json and every other file the game
// keeps. SDL's preference folder for "inkshield" unless SetDataPath chose another
// (`--data-dir DIR`) or INKSHIELD_DATA_DIR names one. A folder given with SetDataPath that
// cannot be created is refused (the command stops); only the folder the game picks
// itself falls back, with an error line, to one under the system's temporary folder.
#pragma once

#include <string>

namespace ink::Platform {

// The folder, created when missing; no trailing separator.
const std::string& DataPath();
// Uses `dir` from now on, created when missing; false after one error line, the data
// folder unchanged, when it cannot be.
bool SetDataPath(const std::string& dir);
// `name` inside the data folder.
std::string DataFile(const std::string& name);

}  // namespace ink::Platform
