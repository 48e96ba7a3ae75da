// The `inkshield` executable's sub-commands. Each command file registers itself:
//   INK_APP_COMMAND("sim", "play a level headless and print the outcome", RunSim)
// where RunSim is `int(const std::vector<std::string>& args)` (args after the name).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

using CommandFn = std::function<int(const std::vector<std::string>&)>;

struct Command {
  std::string name;
  std::string summary;
  CommandFn run;
};

std::vector<Command>& Commands();
bool AddCommand(Command c);
// The command run when the first argument is an option or absent (the game window).
void SetDefaultCommand(CommandFn fn);
const CommandFn& DefaultCommand();

}  // namespace app

#define INK_APP_COMMAND_CAT2(a, b) a##b
#define INK_APP_COMMAND_CAT(a, b) INK_APP_COMMAND_CAT2(a, b)
#define INK_APP_COMMAND(name, summary, fn)                                 \
  [[maybe_unused]] static const bool INK_APP_COMMAND_CAT(ink_cmd_, __LINE__) = \
      ::app::AddCommand({name, summary, fn});
