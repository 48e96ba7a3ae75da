// Parsed template files, shared by every engine of the process. A level check plays
// thousands of short games, each in a fresh engine that loads the same scene and prefabs;
// parsing their text again each time was a fifth of its work.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ink::ParsedJsonCache {

// The parse of `text`, read from `key` (a file path or a template name): the cached one
// when the same key last held the same text, else a fresh parse. Null with `error` set
// when the text is not valid JSON (nothing is cached then).
std::shared_ptr<const nlohmann::json> Parse(const std::string& key, const std::string& text, std::string& error);

}  // namespace ink::ParsedJsonCache
