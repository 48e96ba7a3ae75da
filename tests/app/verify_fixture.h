// An assets folder for the bot's tests: the packaged assets with the fixture levels of
// tests/app/verify_levels in place of the campaign's, removed afterwards. Level-1 is a
// plain level, Level-2 has no hive, Level-3 does not exist and Level-4 has a crate that
// is falling when the level starts.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

class VerifyFixtureAssets {
 public:
  explicit VerifyFixtureAssets(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::remove_all(dir_);
    const fs::path real = INK_ASSETS_DIR;
    fs::create_directories(assets() / "levels");
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), assets() / entry.path().filename());
    for (const auto& level : fs::directory_iterator(real.parent_path() / "tests/app/verify_levels"))
      fs::copy_file(level.path(), assets() / "levels" / level.path().filename());
  }
  ~VerifyFixtureAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  VerifyFixtureAssets(const VerifyFixtureAssets&) = delete;
  VerifyFixtureAssets& operator=(const VerifyFixtureAssets&) = delete;

  // A scratch folder of the test's own, holding the assets.
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path assets() const { return dir_ / "assets"; }

 private:
  std::filesystem::path dir_;
};
