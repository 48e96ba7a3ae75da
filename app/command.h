// The `inkshield` executable's commands, all read by one argument library (CLI11), so
// every command has the same help, the same number rules and the same messages.
//
// Adding a command is one file, app/NAME_command.cpp, and one registration line at its
// end:
//
//   namespace {
//   struct Options { int level = 0; std::string dataDir; };
//   int Run(const Options& o) { ...; return 0; }   // 0 ok, 2 bad arguments or files
//   app::CommandRun Define(CLI::App& command) {
//     auto o = std::make_shared<Options>();
//     app::AddLevelOption(command, o->level)->required();
//     app::AddDataDirOption(command, o->dataDir);
//     return [o] { return Run(*o); };
//   }
//   }  // namespace
//   INK_APP_COMMAND("name", "one line for `inkshield --help`", Define)
//
// `Define` adds the options (app/command_options.h has the shared ones: numbers with
// their range, --level, --data-dir, --ads) and returns what runs once the whole command
// line has been read and checked; a command's own late errors go through Refuse(). The
// registered line is the command's entry in `inkshield --help`; a longer explanation goes
// in `command.footer(...)`, shown by `inkshield NAME --help`.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace app {

// What a command runs after its arguments were read: the exit code.
using CommandRun = std::function<int()>;
// Adds a command's options to `command` and returns its run.
using CommandDefinition = CommandRun (*)(CLI::App& command);

struct Command {
  std::string name;
  std::string summary;
  CommandDefinition define = nullptr;
};

// Every registered command, sorted by name.
std::vector<Command> Commands();
bool AddCommand(Command c);
// The game window: its options sit on the executable itself (`inkshield --level 3`).
bool SetDefaultCommand(CommandDefinition define);
CommandDefinition DefaultCommand();

// One error line on stderr, "inkshield NAME: message" ("inkshield: message" for the
// game window), and exit code 2.
int Refuse(const std::string& command, const std::string& message);

}  // namespace app

#define INK_APP_COMMAND_CAT2(a, b) a##b
#define INK_APP_COMMAND_CAT(a, b) INK_APP_COMMAND_CAT2(a, b)
#define INK_APP_COMMAND(name, summary, define)                                 \
  [[maybe_unused]] static const bool INK_APP_COMMAND_CAT(ink_cmd_, __LINE__) = \
      ::app::AddCommand({name, summary, define});
#define INK_APP_DEFAULT_COMMAND(define)                                        \
  [[maybe_unused]] static const bool INK_APP_COMMAND_CAT(ink_cmd_, __LINE__) = \
      ::app::SetDefaultCommand(define);
