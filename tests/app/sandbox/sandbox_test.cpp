// Runs the built `inkshield sandbox` command as a player or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The executable sits beside the test binaries in the build folder.
fs::path Executable() { return fs::read_symlink("/proc/self/exe").parent_path() / "inkshield"; }

// Keeps a path with spaces as one shell word, since popen hands the whole command to a shell; the
// text itself must hold no single quote.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

struct Outcome {
  // Stays -1 when the pipe cannot be opened or the command does not exit normally, so it matches
  // neither the 0 nor the 2 the tests expect.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps the screenshot's bytes as written; a file that cannot be opened reads as an
// empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `prefix` goes before the executable (an environment change, a wrapper).
Outcome RunSandbox(const std::string& prefix, const std::string& args, const TempFolder& dir) {
  // The pipe carries stdout alone, so stderr goes through a file. Each run truncates it, which
  // lets the cases that share a folder see just their own message.
  fs::path errFile = dir.path() / "stderr.txt";
  // The prefix is joined as it stands, so one that isn't empty must end in a space.
  std::string command = prefix + Quote(Executable().string()) + " sandbox " + args + " 2>" + Quote(errFile.string());
  Outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return o;
  // Read until fread returns 0 before pclose; closing the pipe early could end the command with
  // SIGPIPE while it still writes.
  std::array<char, 512> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) o.out.append(buffer.data(), n);
  int status = pclose(pipe);
  // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.err = ReadAll(errFile);
  return o;
}

// The caller must make sure that four bytes exist from `at` on. Bytes 00 00 02 D0 give 2 * 256 +
// 208 = 720; without the unsigned cast, D0 could be sign-extended and overwrite the higher bits.
std::uint32_t BigEndian32(const std::string& bytes, size_t at) {
  std::uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

class SandboxCommand : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the inkshield target first";
  }
};

TEST_F(SandboxCommand, HeadlessReplayDrawsABodyAndWritesTheScreenshot) {
  TempFolder dir("inkshield_sandbox_replay");
  fs::path png = dir.path() / "sandbox.png";
  std::string trace = std::string(INK_ASSETS_DIR) + "/sandbox/draw.json";
  Outcome o = RunSandbox("", "--headless --frames 240 --input " + Quote(trace) + " --screenshot " + Quote(png.string()), dir);
  ASSERT_EQ(o.exitCode, 0) << o.err;
  // The trace draws one line and then taps the drop button.
  EXPECT_NE(o.out.find("frames=240 drawn=1 dropped=1"), std::string::npos) << o.out;

  std::string bytes = ReadAll(png);
  // The checks below reach byte 23: 8 of signature, 4 of chunk length, 4 of chunk type, then width
  // at 16 and height at 20.
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian32(bytes, 16), 720u);
  EXPECT_EQ(BigEndian32(bytes, 20), 1280u);
}

TEST_F(SandboxCommand, BadArgumentsAndFilesExitTwoWithAMessage) {
  TempFolder dir("inkshield_sandbox_refuse");
  fs::path broken = dir.path() / "broken.json";
  // The array and the outer object are left unclosed, so this is not valid JSON.
  std::ofstream(broken) << "{\"events\": [{\"t\": \"soon\"}";
  // A screenshot cannot go under a plain file.
  const std::string blocked = Quote((broken / "x.png").string());
  const std::string missing = Quote((dir.path() / "missing.json").string());
  struct Case {
    std::string args;
    std::string message;
  };
  // Each message is a fragment looked for in stderr. The values 0 and 99999999999 fall on either
  // side of the range that the "ten" case spells out.
  const std::vector<Case> cases = {
      {"--bogus", "unknown option \"--bogus\""},
      {"--frames", "--frames needs a value"},
      {"--frames ten", "--frames wants a whole number from 1 to 648000, not \"ten\""},
      {"--frames 0", "--frames wants a whole number"},
      {"--frames 99999999999", "--frames wants a whole number"},
      {"--headless", "--headless needs --frames N"},
      {"--screenshot shot.png", "work with --headless only"},
      {"--headless --frames 5 --input " + missing, "input trace"},
      {"--headless --frames 5 --input " + Quote(broken.string()), "input trace"},
      {"--headless --frames 5 --screenshot " + blocked, "cannot be written"},
  };
  for (const Case& c : cases) {
    Outcome o = RunSandbox("", c.args, dir);
    EXPECT_EQ(o.exitCode, 2) << c.args;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << "\nstderr: " << o.err;
    EXPECT_EQ(o.out.find("sandbox:"), std::string::npos) << c.args;
  }
}

TEST_F(SandboxCommand, WindowRunsItsFramesUnderXvfbAndExits) {
  // The shell's lookup returns nonzero when the tool is absent, and the test is then skipped
  // rather than failed.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  TempFolder dir("inkshield_sandbox_window");
  // The test environment picks SDL's dummy video driver; this run wants the X server.
  Outcome o = RunSandbox("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a ", "--frames 60", dir);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_NE(o.out.find("frames=60"), std::string::npos) << o.out;
}

}  // namespace
