// What `inkshield sandbox` was asked to do, read from its command line.
#pragma once

#include <string>
#include <vector>

namespace app {

struct SandboxOptions {
  bool help = false;           // print the usage and stop
  bool headless = false;
  int frames = 0;              // 0: a window runs until closed; headless needs a count
  std::string tracePath;       // recorded pointer trace to replay ("" for none)
  std::string screenshotPath;  // PNG of the last headless frame ("" for none)
};

// Reads the arguments after the command name. False, with a message for the user in
// `error`, on an unknown option, a missing or absurd value, or a combination that
// cannot run.
bool ParseSandboxOptions(const std::vector<std::string>& args, SandboxOptions& out, std::string& error);

// One line per option, for the usage message.
const char* SandboxUsage();

}  // namespace app
