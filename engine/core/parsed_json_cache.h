// Parsed template files, shared by every engine of the process. A level check plays
// thousands of short games, each in a fresh engine that loads the same scene and prefabs;
// parsing their text again each time was a fifth of its work.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/file_access.h"

namespace ink::ParsedJsonCache {

// The parse of `text`, read from `key` (a file path or a template name): the cached one
// when the same key last held the same text, else a fresh parse. Null with `error` set
// when the text is not valid JSON (nothing is cached then). `stamp` is the stamp of the
// file the text was read from, if it was.
std::shared_ptr<const nlohmann::json> Parse(const std::string& key, const std::string& text, std::string& error,
                                            const std::optional<FileAccess::FileStamp>& stamp = std::nullopt);

// The cached parse of the file `key` while it still has the trusted stamp it was read
// with, so that it need not be read again; null otherwise.
std::shared_ptr<const nlohmann::json> Unchanged(const std::string& key, const FileAccess::FileStamp& stamp);

}  // namespace ink::ParsedJsonCache
