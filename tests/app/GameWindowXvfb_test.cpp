// The game window on a real X server: it presents its first frame and closes cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "inkshield_process.h"

namespace {

using GameWindowXvfbTest = InkshieldProcessTest;

TEST_F(GameWindowXvfbTest, PresentsTheLoadingScreenAndClosesOnTerminate) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string log = (dir / "window.txt").string();
  // The test environment picks SDL's dummy video driver; this run wants the X server. The
  // game runs until it is closed: once it has shown a frame, a terminate closes it.
  const std::string script =
      InkshieldBinary() + " --data-dir " + dir.string() + " --verbose >" + log +
      " 2>&1 & game=$!; for i in $(seq 200); do grep -q \"first frame presented\" " + log +
      " && break; sleep 0.1; done; kill -TERM $game; wait $game; echo exit=$?";
  const CommandRun r =
      RunCommand("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a sh -c '" + script + "' 2>&1; cat " + log);
  EXPECT_NE(r.out.find("exit=0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("window: first frame presented at"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("rror"), std::string::npos) << r.out;
}

}  // namespace
