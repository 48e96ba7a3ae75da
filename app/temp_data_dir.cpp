/*
 * Makes a uniquely named folder and deletes it with all its contents on destruction.
 */
#include "app/temp_data_dir.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/prefs.h"

namespace app {

TempDataDir::TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "inkshield-run-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDataDir::~TempDataDir() {
  if (path_.empty()) return;
  ink::Prefs::UseMemory();
  ink::Log::CloseFile();
  // The error code keeps remove_all from throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
