#include "app/command_line.h"

#include <cstdio>
#include <optional>
#include <regex>

#include "app/command.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"

namespace app {
namespace {

// CLI11's own wording, made to name the option and what it wants.
std::string Explain(const CLI::ParseError& e) {
  const std::string what = e.what();
  // Matches the parser's text for a missing value: "--level: 1 required N missing" captures
  // "--level" and becomes "--level needs a value". Other wordings fall through unchanged.
  static const std::regex missingValue(R"(^(\S+): \d+ required .* missing$)");
  std::smatch m;
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && std::regex_match(what, m, missingValue))
    return m[1].str() + " needs a value";
  if (dynamic_cast<const CLI::ValidationError*>(&e)) {
    // Only the first ": " is dropped, the one between the option's name and the validator's
    // message, so a colon later in the message survives.
    const auto colon = what.find(": ");
    if (colon != std::string::npos) return what.substr(0, colon) + " " + what.substr(colon + 2);
  }
  return what;
}

std::string Leftover(const std::string& arg, bool inCommand) {
  if (!arg.empty() && arg[0] == '-') return "unknown option \"" + arg + "\"";
  return (inCommand ? "unexpected argument \"" : "unknown command \"") + arg + "\"";
}

// The game window's own options, when a command was named as well.
bool WindowOptionsGiven(const CLI::App& top, const CLI::Option* shared) {
  // Help is left out, and so is the option passed as `shared`, which is --verbose here: it may
  // stand before a command without counting as a window option.
  for (const CLI::Option* o : top.get_options())
    if (o->count() > 0 && o != top.get_help_ptr() && o != shared) return true;
  return false;
}

// CLI11 takes the argument after an option as its value whatever it is, so a forgotten
// value would swallow the next option ("--data-dir --describe" makes a folder called
// "--describe"). The option left without its value, if any, and the command it is of.
struct Forgotten {
  std::string command, option;
};
std::optional<Forgotten> ForgottenValue(const CLI::App& top, const std::vector<std::string>& args) {
  const CLI::App* in = &top;
  for (size_t i = 0; i < args.size(); ++i) {
    // Only words before the first command name can choose a command; after that, options are
    // looked up in that command alone.
    if (in == &top)
      for (const CLI::App* sub : top.get_subcommands({}))
        if (sub->get_name() == args[i]) in = sub;
    // The lookup needs the exact spelling, so "--level=3" finds no option and is passed over,
    // which is right as it carries its value. Flags expect no items and are skipped as well.
    const CLI::Option* option = in->get_option_no_throw(args[i]);
    if (!option || option->get_items_expected_max() == 0) continue;
    if (i + 1 < args.size() && in->get_option_no_throw(args[i + 1]))
      return Forgotten{in == &top ? "" : in->get_name(), args[i]};
    // Steps over the value, so that in "--data-dir sandbox" the folder name is not mistaken for
    // the sandbox command. An option that ends the line is not reported here; the parser finds
    // that one and Explain words it.
    ++i;
  }
  return std::nullopt;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& givenArgs) {
  std::vector<std::string> args = givenArgs;
  if (!args.empty() && args[0] == "help") args[0] = "--help";

  CLI::App top("inkshield: draw one line to shield the dog from the bees.\n"
               "Without a command the game window opens.",
               "inkshield");
  top.allow_extras();
  top.require_subcommand(0, 1);
  top.set_version_flag("--version", "inkshield " INK_VERSION, "print the version and stop");
  top.set_help_flag("-h,--help", "print this help and stop");
  // Every command takes --verbose: plain diagnostic lines reach the terminal too.
  auto addVerbose = [](CLI::App& app) {
    return app.add_flag_callback("--verbose", [] { ink::Log::SetVerbose(true); },
                                 "print every diagnostic line on the terminal too, not only in the log file");
  };
  const CLI::Option* topVerbose = addVerbose(top);
  CommandRun runWindow = DefaultCommand() ? DefaultCommand()(top) : CommandRun();

  std::vector<std::pair<CLI::App*, CommandRun>> runs;
  for (const Command& c : Commands()) {
    CLI::App* sub = top.add_subcommand(c.name, c.summary);
    sub->allow_extras();
    sub->set_help_flag("-h,--help", "print this command's options and stop");
    addVerbose(*sub);
    runs.emplace_back(sub, c.define(*sub));
  }

  auto chosen = [&]() -> std::pair<CLI::App*, CommandRun> {
    for (auto& [sub, run] : runs)
      if (sub->parsed()) return {sub, run};
    return {nullptr, runWindow};
  };
  auto refuseIn = [](const std::string& command, const std::string& message) {
    Refuse(command, message);
    std::fprintf(stderr, "see \"inkshield%s --help\"\n", command.empty() ? "" : (" " + command).c_str());
    return 2;
  };
  auto refuse = [&](const std::string& message) {
    return refuseIn(chosen().first ? chosen().first->get_name() : std::string(), message);
  };

  if (auto forgotten = ForgottenValue(top, args))
    return refuseIn(forgotten->command, forgotten->option + " needs a value");
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
  try {
    top.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return top.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return top.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return top.exit(e);
  } catch (const CLI::ParseError& e) {
    return refuse(Explain(e));
  }

  auto [sub, run] = chosen();
  const std::vector<std::string> extra = top.remaining(true);
  if (!extra.empty()) return refuse(Leftover(extra.front(), sub != nullptr));
  if (sub && WindowOptionsGiven(top, topVerbose)) return refuse("the game window's options go without a command");
  if (!run) return Refuse("", "the game window is not available in this build");
  const int code = run();
  ink::Prefs::Close();  // everything the command wrote is on disk before the process ends
  return code;
}

}  // namespace app
