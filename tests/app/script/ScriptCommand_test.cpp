// Runs the built `inkshield script` as a tester's flow check would: its exit codes and
// its last line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/inkshield_process.h"

namespace {

namespace fs = std::filesystem;

// Each case writes a script to a file, runs the built program on it as a separate process, and
// judges the run by its exit code, its output and the files it leaves. Code 0 means the steps
// held, 1 that one did not, and 2 that the script was refused or could not be carried out. The
// last test builds its own command line, to add a time limit and capture stderr.
CommandRun Script(const std::string& args) { return RunInkshield("script " + args); }

using ScriptCommandTest = InkshieldProcessTest;

TEST_F(ScriptCommandTest, ExitCodesSayWhetherEveryStepHeld) {
  const fs::path shot = dir / "loading.png";
  const std::string held = Write("held.json", R"({"steps": [{"expect": {"screen": "loading"}}, {"wait": 0.1},
      {"screenshot": ")" + shot.string() + R"("}]})");
  CommandRun r = Script(held + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // On success "step" is the number of steps, 3 here. On failure it is the zero-based index of the
  // step that did not hold, so the 1 below means the second step.
  EXPECT_EQ(LastJsonLine(r.out), (nlohmann::json{{"ok", true}, {"step", 3}, {"why", ""}}));
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_TRUE(fs::exists(dir / "data" / "inkshield.log")) << "diagnostics go to the data folder";

  const std::string failing = Write("failing.json", R"({"steps": [{"wait": 0.1}, {"expect": {"stage": "win"}}]})");
  r = Script(failing);
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LastJsonLine(r.out)["step"], 1);
  EXPECT_EQ(LastJsonLine(r.out)["why"], "the stage is \"idle\", not \"win\"");
}

TEST_F(ScriptCommandTest, BadArgumentsAndFilesExitWithTwoAndPlayNothing) {
  const std::string notJson = Write("broken.json", "{\"steps\": [");
  const std::string badStep = Write("bad.json", R"({"steps": [{"tap": 3}]})");
  const std::string good = Write("good.json", R"({"steps": []})");
  // broken.json is a regular file, so no picture can be written beneath it. This script reads well
  // and fails only while running, so unlike the cases in the loop it still prints a result line.
  const std::string blocked = Write("blocked.json", R"({"steps": [{"screenshot": ")" + notJson + R"(/x.png"}]})");
  for (const std::string& args : {std::string(""), (dir / "missing.json").string(), notJson, badStep,
                                 good + " --ads fill_rate=2", good + " --data-dir " + notJson}) {
    CommandRun r = Script(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args << "\n" << r.out;
  }
  CommandRun r = Script(blocked);
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_EQ(LastJsonLine(r.out)["ok"], false);
}

// A NUL in the name is refused before anything plays; a FIFO in the picture's place is
// replaced, not waited on.
TEST_F(ScriptCommandTest, ScreenshotNamesWithANulOrOnAFIFONeitherTruncateNorBlock) {
  const std::string nul = Write("nul.json", R"({"steps": [{"screenshot": ")" + (dir / "x").string() + R"(\u0000y.png"}]})");
  CommandRun r = RunCommand("timeout 20 " + InkshieldBinary() + " script " + nul + " 2>&1");
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("without a NUL character"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));

  const std::filesystem::path fifo = dir / "shot.png";
  // Opening a FIFO for writing waits for a reader, and none exists here; the 20 second limit turns
  // such a hang into a nonzero exit code.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string onFifo = Write("fifo.json", R"({"steps": [{"screenshot": ")" + fifo.string() + R"("}]})");
  r = RunCommand("timeout 20 " + InkshieldBinary() + " script " + onFifo + " 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(std::filesystem::is_regular_file(fifo));
}

}  // namespace
