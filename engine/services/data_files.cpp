/*
 * Reads and writes the small files the services keep in the data folder. Whole files go through
 * FileAccess, with JSON parsed or printed on the way, while JsonLinesFile adds one record at a
 * time. Failures come back as a status or false, not as exceptions from the file system.
 */
#include "engine/services/data_files.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/file_access.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace ink::services {

namespace fs = std::filesystem;

void MakeParentFolder(const std::string& path) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
}

JsonFileRead ReadJsonFile(const std::string& path) {
  JsonFileRead r;
  std::string text;
  const FileAccess::ReadResult read = FileAccess::Read(path, text, r.error, FileAccess::Links::Refuse);
  if (read == FileAccess::ReadResult::Absent) return r;
  // Parsing is tried only after an Ok read, so `error` tells of the step that failed.
  r.status = read == FileAccess::ReadResult::Ok && ParseJson(text, r.value, r.error) ? JsonFileRead::Status::Ok
                                                                                     : JsonFileRead::Status::Malformed;
  return r;
}

bool WriteJsonFile(const std::string& path, const Json& value) { return WriteTextFile(path, value.dump(2) + "\n"); }

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::string why;
  return FileAccess::Replace(path, text, why);
}

std::string DataFile(const std::string& dir, const std::string& name) {
  return dir.empty() ? name : (fs::path(dir) / name).string();
}

bool JsonLinesFile::Append(const OrderedJson& record) {
  MakeParentFolder(path_);
  std::string why;
  // Indent -1 keeps the record on one line, and line breaks inside strings are escaped. The
  // `replace` handler turns invalid UTF-8 into U+FFFD where the default one would throw.
  if (FileAccess::Append(path_, record.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n", why))
    return true;
  if (!reportedFailure_) Log::Error("cannot write " + path_ + " (" + why + "); its records are dropped");
  reportedFailure_ = true;
  return false;
}

}  // namespace ink::services
