// Reads the whole command line, runs the command it names (the game window when it
// names none) and returns the exit code: 0 ok, 2 for bad arguments; help and the
// version print to stdout and return 0.
#pragma once

#include <string>
#include <vector>

namespace app {

// `args` are the arguments after the executable's name.
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace app
