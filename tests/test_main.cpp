// Main of every test executable: no display, no sound device, and a data folder of the
// run's own, so tests never touch a player's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "inkshield-test-XXXXXX").string();
  const char* dataDir = mkdtemp(pattern.data());
  if (dataDir) setenv("INKSHIELD_DATA_DIR", dataDir, 1);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  if (dataDir) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return result;
}
