// Entry point: dispatches to a registered sub-command, or opens the game window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command.h"

namespace app {

std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

bool AddCommand(Command c) {
  Commands().push_back(std::move(c));
  return true;
}

namespace {
CommandFn& DefaultSlot() {
  static CommandFn fn;
  return fn;
}

void PrintUsage() {
  std::printf("usage: inkshield [options]            open the game window\n");
  std::printf("       inkshield COMMAND [options]    run a command\n");
  std::printf("       inkshield --version\n\ncommands:\n");
  for (auto& c : Commands()) std::printf("  %-10s %s\n", c.name.c_str(), c.summary.c_str());
}
}  // namespace

void SetDefaultCommand(CommandFn fn) { DefaultSlot() = std::move(fn); }
const CommandFn& DefaultCommand() { return DefaultSlot(); }

}  // namespace app

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--version") {
    std::printf("inkshield %s\n", INK_VERSION);
    return 0;
  }
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    app::PrintUsage();
    return 0;
  }
  if (!args.empty() && args[0].rfind("-", 0) != 0) {
    for (auto& c : app::Commands())
      if (c.name == args[0]) return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
    std::fprintf(stderr, "inkshield: unknown command \"%s\"\n", args[0].c_str());
    app::PrintUsage();
    return 2;
  }
  if (!app::DefaultCommand()) {
    std::fprintf(stderr, "inkshield: the game window is not available in this build\n");
    return 2;
  }
  return app::DefaultCommand()(args);
}
