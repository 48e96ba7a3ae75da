// Parsing JSON text the game did not write itself: every file it reads goes through here,
// so an empty, truncated or over-deep file gets one plain message instead of a crash.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace ink {

// Parses `text` into `out`; false with `error` saying what is wrong ("is empty",
// "nests deeper than 200 levels", "is not valid JSON (line 3, column 7: ...)").
bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error);

}  // namespace ink
