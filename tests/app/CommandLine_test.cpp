// The command line read in-process: what each kind of mistake says, and its exit code.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CapturedOutput.h"

namespace {

struct Result {
  // Starts at -1, a code no test here expects, so a run that never set it cannot pass.
  int exitCode = -1;
  std::string out, err;
};

Result RunLine(const std::vector<std::string>& args) {
  Result r;
  const CapturedOutput c = CaptureOutput([&] { r.exitCode = app::RunCommandLine(args); });
  r.out = c.out;
  r.err = c.err;
  return r;
}

// Runs the reader over a table of bad lines. Each must exit with 2, put its message on stderr and
// leave stdout empty. The message is looked for anywhere in stderr, so a case can give just the
// part that matters; where a prefix is included, "inkshield sim:" or "inkshield:" also pins who
// refused the line.
TEST(CommandLine, MistakesNameTheOptionAndWhatItWants) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Neighbouring rows mark the limits of the rules. An option in the value's place counts as a
  // missing value, so "--level --describe" needs a value, while "-1" is taken as a value and
  // refused for its range. "3x" and "0x10" show that the whole text must be a decimal number.
  // "--verbose" may stand before a command: that row gets as far as the bad "x", while "--level 2
  // sim" is refused.
  const std::vector<Case> cases = {
      {{"sim"}, "inkshield sim: --level or --file is required"},
      {{"sim", "--level"}, "inkshield sim: --level needs a value"},
      {{"--level"}, "inkshield: --level needs a value"},
      {{"sim", "--level", "--describe"}, "inkshield sim: --level needs a value"},
      {{"sim", "--level", "0", "--data-dir", "--describe"}, "inkshield sim: --data-dir needs a value"},
      {{"sim", "--level", "3x"}, "--level wants a whole number from 0 to 9999, not \"3x\""},
      {{"sim", "--level", "0x10"}, "--level wants a whole number"},
      {{"sim", "--level", "-1"}, "--level wants a whole number from 0 to 9999, not \"-1\""},
      {{"sim", "--level", "0", "--seconds", "nan"}, "--seconds wants a number from 0 to 3600, not \"nan\""},
      {{"sim", "--level", "0", "--ads", "fill_rate=2"}, "\"fill_rate\" wants a number from 0 to 1, not 2"},
      {{"--ads", "fill_rate=2"}, "\"fill_rate\" wants a number from 0 to 1, not 2"},
      {{"sim", "--level", "0", "--ads", "colour=red"}, "unknown setting \"colour\""},
      {{"sim", "--level", "0", "--ads", "fill_rate"}, "\"fill_rate\" is not KEY=VALUE"},
      {{"sim", "--level", "0", "--bogus"}, "inkshield sim: unknown option \"--bogus\""},
      {{"sim", "--level", "0", "stray"}, "inkshield sim: unexpected argument \"stray\""},
      {{"bogus"}, "inkshield: unknown command \"bogus\""},
      {{"--offline", "--online"}, "--offline excludes --online"},
      {{"--level", "2", "sim", "--level", "0"}, "the game window's options go without a command"},
      {{"--verbose", "sim", "--verbose", "--level", "x"}, "--level wants a whole number"},
      {{"sandbox", "--frames", "0"}, "--frames wants a whole number from 1 to 648000, not \"0\""},
      {{"sim", "--level", "0", "--screenshot", ""}, "--screenshot wants a file"},
  };
  for (const Case& c : cases) {
    const Result r = RunLine(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\nstderr: " << r.err;
    EXPECT_TRUE(r.out.empty()) << shown;
  }
}

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
  const Result top = RunLine({"--help"});
  EXPECT_EQ(top.exitCode, 0);
  for (const char* command : {"sim", "sandbox"}) EXPECT_NE(top.out.find(command), std::string::npos) << command;
  const Result sim = RunLine({"sim", "--help"});
  EXPECT_EQ(sim.exitCode, 0);
  EXPECT_NE(sim.out.find("--stroke"), std::string::npos);
  EXPECT_EQ(sim.out.find("--offline"), std::string::npos) << "the game window's options are not sim's";
  const Result version = RunLine({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The literals join at compile time, so INK_VERSION must be a string literal; the exact match
  // allows no further output.
  EXPECT_EQ(version.out, "inkshield " INK_VERSION "\n");
}

}  // namespace
