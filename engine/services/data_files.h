// The JSON files the local back ends keep in the data folder: whole objects read and
// written at once, and logs appended one JSON object a line.
#pragma once

#include <string>

#include "engine/core/reflect.h"

namespace ink::services {

// Keeps keys in the order they were set, so records read as they were written.
using OrderedJson = nlohmann::ordered_json;

struct JsonFileRead {
  enum class Status { Ok, Missing, Malformed };
  Status status = Status::Missing;
  Json value;         // the parsed value when Ok
  std::string error;  // what was wrong when Malformed
};

// Makes the folder `path` is in, when it has one and it is missing. A failure shows
// when the file is written.
void MakeParentFolder(const std::string& path);

// Reads and parses `path`, never through a link. Anything there that is not a regular
// file, or not readable JSON, is Malformed with the reason in `error`.
JsonFileRead ReadJsonFile(const std::string& path);

// Writes `value` to `path` through a temporary file and a rename, so a crash leaves the
// old file or the new one, never half of one. Makes the folder. False on failure.
bool WriteJsonFile(const std::string& path, const Json& value);
// The same for a text written as it stands.
bool WriteTextFile(const std::string& path, const std::string& text);

// "<dir>/<name>", or `name` alone when `dir` is empty.
std::string DataFile(const std::string& dir, const std::string& name);

// An append-only log of JSON objects, one a line. A failed write logs one error line
// (the first time only) and the record is dropped.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}
  bool Append(const OrderedJson& record);

 private:
  std::string path_;
  bool reportedFailure_ = false;
};

}  // namespace ink::services
