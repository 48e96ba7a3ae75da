// The game window on a real X server: it presents its first frame through OpenGL and
// closes cleanly, through EGL or, when EGL has no driver, through GLX.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "inkshield_process.h"

namespace {

using GameWindowXvfbTest = InkshieldProcessTest;

TEST_F(GameWindowXvfbTest, PresentsTheLoadingScreenThroughOpenGlAndClosesOnTerminate) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const struct {
    const char* environment;
    const char* renderer;
  } cases[] = {
      {"", "window: opengl renderer through EGL"},
      // EGL's dispatch library finds no driver at all.
      {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent", "window: opengl renderer through GLX"},
      {"SDL_VIDEO_X11_FORCE_EGL=0", "window: opengl renderer through GLX"},
  };
  for (const auto& c : cases) {
    const std::string log = (dir / "window.txt").string();
    // The test environment picks SDL's dummy video driver; this run wants the X server.
    // The game runs until it is closed: once it has shown a frame, a terminate closes it.
    const std::string script =
        InkshieldBinary() + " --data-dir " + dir.string() + " --verbose >" + log +
        " 2>&1 & game=$!; for i in $(seq 200); do grep -q \"first frame presented\" " + log +
        " && break; sleep 0.1; done; kill -TERM $game; wait $game; echo exit=$?";
    const CommandRun r = RunCommand(std::string("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ") + c.environment +
                                    " xvfb-run -a sh -c '" + script + "' 2>&1; cat " + log);
    EXPECT_NE(r.out.find("exit=0"), std::string::npos) << c.environment << "\n" << r.out;
    EXPECT_NE(r.out.find(c.renderer), std::string::npos) << c.environment << "\n" << r.out;
    EXPECT_NE(r.out.find("window: first frame presented at"), std::string::npos) << c.environment << "\n" << r.out;
  }
}

}  // namespace
