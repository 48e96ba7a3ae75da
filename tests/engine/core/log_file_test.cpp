// Where diagnostic lines go: the log file takes every one, the terminal the warnings and
// errors, and plain lines only when verbose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Returns the whole file, or an empty text when it cannot be opened, so a missing log shows up as
// a failed search. The tests call it while the log is still open, so lines must reach the file as
// they are written.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so its file and verbosity must be reset for the next
  // test. This runs before the fixture's members are destroyed, so the file is closed while its
  // folder still exists.
  void TearDown() override {
    ink::Log::CloseFile();
    ink::Log::SetVerbose(false);
  }
  // Declared before dir, which is initialised from it.
  const TempFolder folder{"ink_log_test"};
  const fs::path dir = folder.path();
};

TEST_F(LogFileTest, TheFileTakesEveryLineAndTheTerminalOnlyWarningsUnlessVerbose) {
  const fs::path file = dir / "inkshield.log";
  ASSERT_TRUE(ink::Log::OpenFile(file.string()));
  CapturedOutput quiet = CaptureOutput([] {
    ink::Log::Info("ads: impression recorded");
    ink::Log::Warning("remote value missing");
    ink::Log::Error("store moved aside");
  });
  // The Info line is absent here, yet it must be in the file.
  EXPECT_EQ(quiet.err, "warning: remote value missing\nerror: store moved aside\n");
  const std::string logged = Read(file);
  for (const char* line : {"info: ads: impression recorded", "warning: remote value missing", "error: store moved aside"})
    EXPECT_NE(logged.find(line), std::string::npos) << line << "\n" << logged;

  ink::Log::SetVerbose(true);
  CapturedOutput verbose = CaptureOutput([] { ink::Log::Info("fetch status: ok"); });
  // On the terminal a plain line has no "info: " prefix; in the file it does.
  EXPECT_EQ(verbose.err, "fetch status: ok\n");
}

TEST_F(LogFileTest, TheFileStaysBoundedAcrossRotations) {
  const fs::path file = dir / "inkshield.log";
  ASSERT_TRUE(ink::Log::OpenFile(file.string()));
  const std::string line(1000, 'x');
  for (int i = 0; i < 5000; ++i) ink::Log::Info(line);  // about 5 MB
  std::uintmax_t total = 0;
  int files = 0;
  // Every entry of the folder is counted, so nothing but the log may write there.
  for (const auto& entry : fs::directory_iterator(dir)) {
    total += entry.file_size();
    ++files;
  }
  EXPECT_EQ(files, 3) << "the file and two older ones";
  // 5000 lines of 1000 characters far exceed 3 MiB, so this holds only if the oldest lines were
  // dropped. The extra 4096 bytes leave room for files that end slightly over their share.
  EXPECT_LE(total, 3u * 1024 * 1024 + 4096);
  EXPECT_NE(Read(file).find(line), std::string::npos) << "the newest lines are in the file itself";
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLeavesTheLinesOnTheTerminal) {
  // A regular file stands where the log path needs a folder, so the open must fail whatever the
  // user's permissions.
  std::ofstream(dir / "plain") << "not a folder";
  const std::string blocked = (dir / "plain" / "inkshield.log").string();
  CapturedOutput c = CaptureOutput([&] {
    EXPECT_FALSE(ink::Log::OpenFile(blocked));
    ink::Log::Info("still heard");
  });
  EXPECT_NE(c.err.find("cannot be written"), std::string::npos) << c.err;
  EXPECT_NE(c.err.find("still heard"), std::string::npos) << c.err;
}

}  // namespace
