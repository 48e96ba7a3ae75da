// The player's own levels: template files in the data folder's "MyLevels" folder, shown
// on their own page of the level grid. Their best stars are kept under keys of their
// own, so nothing a player makes or plays touches the campaign's progress.
#pragma once

#include <string>
#include <vector>

namespace MyLevels {

// "<data folder>/MyLevels".
std::string Folder();
// The templates in the folder ("*.json"), by file name; none when it does not exist.
std::vector<std::string> List();
// "my_level_" and the file's name without ".json" for a file in the folder; empty for a
// file anywhere else (a level played from the editor keeps no stars).
std::string StarsKey(const std::string& file);
// The file's name without its folder and ".json": what the grid labels it.
std::string Title(const std::string& file);

}  // namespace MyLevels
