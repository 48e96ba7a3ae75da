/*
 * Keeps the registered commands and the window's definition in function-local statics.
 * Registration lines fill them during static initialisation, and the command line reads them
 * later.
 */
#include "app/command.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

// Built on the first call, since registrations in other source files may run before this file's
// own globals would be constructed.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

CommandDefinition& DefaultSlot() {
  static CommandDefinition define = nullptr;
  return define;
}

}  // namespace

std::vector<Command> Commands() {
  std::vector<Command> sorted = Registry();
  std::sort(sorted.begin(), sorted.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
  return sorted;
}

bool AddCommand(Command c) {
  Registry().push_back(std::move(c));
  return true;
}

bool SetDefaultCommand(CommandDefinition define) {
  DefaultSlot() = define;
  return true;
}

CommandDefinition DefaultCommand() { return DefaultSlot(); }

int Refuse(const std::string& command, const std::string& message) {
  const std::string who = command.empty() ? "inkshield" : "inkshield " + command;
  std::fprintf(stderr, "%s: %s\n", who.c_str(), message.c_str());
  return 2;
}

}  // namespace app
