// Files for the store's tests: a fresh folder each, and the file read and changed as the
// sqlite3 shell would.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace store_test {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards, and what the store leaves in it.
class TempDir {
 public:
  std::string File(const std::string& name) const { return (folder_.path() / name).string(); }
  std::vector<fs::path> Entries() const { return {fs::directory_iterator(folder_.path()), fs::directory_iterator()}; }

 private:
  TempFolder folder_{"inkprefs"};
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a file directly, as the sqlite3 shell would.
inline std::string Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  std::string out;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* o, int n, char** values, char**) {
        auto& s = *static_cast<std::string*>(o);
        for (int i = 0; i < n; ++i) s += std::string(values[i] ? values[i] : "NULL") + (i + 1 < n ? "|" : "\n");
        return 0;
      },
      &out, nullptr);
  sqlite3_close(db);
  return out;
}

}  // namespace store_test
