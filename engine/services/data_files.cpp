#include "engine/services/data_files.h"

#include <filesystem>
#include <fstream>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ink::services {

namespace fs = std::filesystem;

void MakeParentFolder(const std::string& path) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
}

JsonFileRead ReadJsonFile(const std::string& path) {
  JsonFileRead r;
  std::error_code ec;
  if (!fs::exists(path, ec)) return r;
  std::string text;
  r.status = Resources::ReadFile(path, text, &r.error) && ParseJson(text, r.value, r.error)
                 ? JsonFileRead::Status::Ok
                 : JsonFileRead::Status::Malformed;
  return r;
}

bool WriteJsonFile(const std::string& path, const Json& value) { return WriteTextFile(path, value.dump(2) + "\n"); }

bool WriteTextFile(const std::string& path, const std::string& text) {
  MakeParentFolder(path);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (!ec) return true;
  std::error_code ignored;
  fs::remove(temp, ignored);
  return false;
}

std::string DataFile(const std::string& dir, const std::string& name) {
  return dir.empty() ? name : (fs::path(dir) / name).string();
}

bool JsonLinesFile::Append(const OrderedJson& record) {
  MakeParentFolder(path_);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) {
    out << record.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
    out.flush();
  }
  if (out) return true;
  if (!reportedFailure_) Log::Error("cannot write " + path_ + "; its records are dropped");
  reportedFailure_ = true;
  return false;
}

}  // namespace ink::services
