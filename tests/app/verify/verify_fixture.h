// An assets folder for the bot's tests: the packaged assets with the fixture levels of
// tests/app/verify/verify_levels in place of the campaign's, removed afterwards. Level-1 is a
// plain level, Level-2 has no hive, Level-3 does not exist and Level-4 has a crate that
// is falling when the level starts.
#pragma once

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

class VerifyFixtureAssets {
 public:
  explicit VerifyFixtureAssets(const std::string& name) : dir_(name) {
    namespace fs = std::filesystem;
    const fs::path real = INK_ASSETS_DIR;
    fs::create_directories(assets() / "levels");
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), assets() / entry.path().filename());
    for (const auto& level : fs::directory_iterator(real.parent_path() / "tests/app/verify/verify_levels"))
      fs::copy_file(level.path(), assets() / "levels" / level.path().filename());
  }

  // A scratch folder of the test's own, holding the assets.
  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path assets() const { return dir_.path() / "assets"; }

 private:
  TempFolder dir_;
};
