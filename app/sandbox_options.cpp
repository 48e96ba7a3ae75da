/*
 * Turns the sandbox command's arguments into a SandboxOptions in one pass from left to right. A
 * bad single argument ends the pass at once, while rules between options wait until all are read,
 * so their order on the command line does not matter.
 */
#include "app/sandbox_options.h"

#include "app/whole_argument_number.h"

namespace app {
namespace {

// About three hours of play at 60 frames a second: anything longer is a typo.
constexpr int kMaxFrames = 648000;

bool ParseFrames(const std::string& text, int& out) {
  int value = 0;
  // `out` is written only on success, and 0 is refused, so 0 can keep meaning that no count was
  // given.
  if (!ParseWholeArgument(text, value) || value <= 0 || value > kMaxFrames) return false;
  out = value;
  return true;
}

}  // namespace

const char* SandboxUsage() {
  return "usage: inkshield sandbox [--frames N]\n"
         "       inkshield sandbox --headless --frames N [--input TRACE.json] [--screenshot FILE.png]\n"
         "  without --headless a window opens until it is closed or N frames have run\n"
         "  --headless         run off-screen at 60 frames a second of game time\n"
         "  --frames N         stop after N frames (1 to 648000)\n"
         "  --input TRACE      replay a recorded pointer trace (JSON, 720 x 1280 pixels)\n"
         "  --screenshot FILE  write the last headless frame as a 720 x 1280 PNG\n";
}

bool ParseSandboxOptions(const std::vector<std::string>& args, SandboxOptions& out, std::string& error) {
  out = SandboxOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out.help = true;
      continue;
    }
    if (a == "--headless") {
      out.headless = true;
      continue;
    }
    if (a != "--frames" && a != "--input" && a != "--screenshot") {
      error = "unknown option \"" + a + "\"";
      return false;
    }
    // An empty value counts as missing, which leaves an empty path free to mean that the option
    // was not used.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = a + " needs a value";
      return false;
    }
    // The increment consumes the value so the loop does not read it as an option: with --frames at
    // i = 0, i becomes 1 here and the loop goes on at 2.
    const std::string& value = args[++i];
    if (a == "--frames") {
      if (!ParseFrames(value, out.frames)) {
        error = "--frames wants a whole number from 1 to " + std::to_string(kMaxFrames) + ", not \"" + value + "\"";
        return false;
      }
    } else if (a == "--input") {
      out.tracePath = value;
    } else {
      out.screenshotPath = value;
    }
  }
  // Help skips the combination rules, so --help with --headless passes without a frame count.
  if (out.help) return true;
  if (out.headless && out.frames == 0) {
    error = "--headless needs --frames N";
    return false;
  }
  // Traces are recorded in reference pixels, which only the headless view has.
  if (!out.headless && (!out.screenshotPath.empty() || !out.tracePath.empty())) {
    error = "--input and --screenshot work with --headless only";
    return false;
  }
  return true;
}

}  // namespace app
