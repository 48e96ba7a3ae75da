// A fresh data folder under the system's temporary folder for a headless run given no
// --data-dir, removed (store and log file closed first) when the run ends, since nobody
// could find it afterwards.
#pragma once

#include <string>

namespace app {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  // "" when no folder could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace app
