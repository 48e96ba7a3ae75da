// Main of every test executable: no display, no sound device, and a data folder of the
// run's own, so tests never touch a player's files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempFolder.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const TempFolder dataDir("inkshield-test");
  setenv("INKSHIELD_DATA_DIR", dataDir.str().c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
