// The game window without a display: a clear refusal instead of an invisible game.
#include <gtest/gtest.h>

#include <string>

#include "inkshield_process.h"

namespace {

using GameWindowTest = InkshieldProcessTest;

TEST_F(GameWindowTest, WithoutADisplayTheWindowIsRefusedAndTheHeadlessCommandsNamed) {
  const std::string data = " --data-dir " + dir.string();
  for (const std::string& args : {data, "--level 0" + data, std::string("sandbox --frames 5")}) {
    const CommandRun r =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + InkshieldBinary() + " " + args + " 2>&1");
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.out.find("no window can be opened"), std::string::npos) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("script"), std::string::npos) << args;
  }
}

}  // namespace
