// The project's sorting layers, in drawing order, from assets/project.json "sortingLayers".
#pragma once

#include <string>
#include <vector>

namespace ink::SortingLayers {

const std::vector<std::string>& Names();
// Position in the drawing order; an unknown name sorts as "Default" (one warning per name).
int IndexOf(const std::string& name);
// Reads the list again (tests that change the assets root).
void Reload();

}  // namespace ink::SortingLayers
