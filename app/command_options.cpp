/*
 * Adds the shared CLI11 options to a command and carries out what some of them ask for once they
 * are read. Numbers arrive as text: one lambda both checks the text and converts it, so the check
 * and the stored value can't disagree. Each option writes into a variable the caller owns, so that
 * variable has to outlive the parse. The data folder is chosen before the log is opened, because
 * the log's path is taken from the folder in force at that moment.
 */
#include "app/command_options.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/whole_argument_number.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/services/ad_simulation_settings.h"

namespace app {
namespace {

template <typename Number>
std::string RangeText(Number lo, Number hi) {
  // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000" in the help and the
  // messages.
  std::ostringstream s;
  s << lo << " to " << hi;
  return s.str();
}

// Reads whole-argument numbers in [lo, hi] into `out`; the message says what is wanted.
template <typename Number>
CLI::Option* AddRangedNumber(CLI::App& command, const std::string& name, Number& out, Number lo, Number hi,
                             const std::string& kind, const std::string& help) {
  const std::string wants = "wants " + kind + " from " + RangeText(lo, hi);
  auto parse = [lo, hi](const std::string& text, Number& value) {
    return ParseWholeArgument(text, value) && std::isfinite(static_cast<double>(value)) && value >= lo &&
           value <= hi;
  };
  // CLI11 reads an empty string as accepted and other text as the error. For --level with 12000 it
  // is: wants a whole number from 0 to 9999, not "12000".
  CLI::Validator check(
      [parse, wants](std::string& text) -> std::string {
        Number value{};
        return parse(text, value) ? std::string() : wants + ", not \"" + text + "\"";
      },
      "");
  // The check runs before the callback, so the result of the second parse can be ignored. `out` is
  // captured by reference and keeps its default when the option isn't given.
  return command
      .add_option_function<std::string>(
          name, [&out, parse](const std::string& text) { parse(text, out); }, help + " (" + RangeText(lo, hi) + ")")
      ->type_name(std::is_integral_v<Number> ? "N" : "X")
      ->check(check);
}

}  // namespace

CLI::Validator NotEmpty(const std::string& wants) {
  return CLI::Validator([wants](std::string& text) { return text.empty() ? "wants " + wants : std::string(); }, "");
}

CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name, int& out, int lo, int hi,
                            const std::string& help) {
  return AddRangedNumber(command, name, out, lo, hi, "a whole number", help);
}

CLI::Option* AddNumber(CLI::App& command, const std::string& name, double& out, double lo, double hi,
                       const std::string& help) {
  return AddRangedNumber(command, name, out, lo, hi, "a number", help);
}

CLI::Option* AddLevelOption(CLI::App& command, int& level, const std::string& help) {
  return AddWholeNumber(command, "--level", level, 0, kMaxLevelIndex, help);
}

CLI::Option* AddTemplateFileOption(CLI::App& command, std::string& file, const std::string& help) {
  return command.add_option("--file", file, help)->type_name("FILE")->check(CLI::ExistingFile);
}

CLI::Option* AddDataDirOption(CLI::App& command, std::string& dir) {
  return command.add_option("--data-dir", dir, "keep every file of the run in DIR")
      ->type_name("DIR")
      ->check(NotEmpty("a folder"));
}

CLI::Option* AddAdsOption(CLI::App& command, std::vector<std::string>& options) {
  CLI::Validator known(
      [](std::string& text) {
        // The argument is repeated in front of the reason because --ads can be given several times
        // and the option's name alone wouldn't tell which one was refused.
        const std::string why = ink::services::AdsOptionError(text);
        return why.empty() ? why : text + ": " + why;
      },
      "");
  return command
      .add_option("--ads", options,
                  "how the simulated ad service behaves, over the data folder's ads.json (repeatable); keys: " +
                      ink::services::AdsOptionKeys())
      ->type_name("KEY=VALUE")
      ->check(known);
}

void ApplyAds(const std::vector<std::string>& options) {
  if (!options.empty()) ink::services::ApplyAdsOptions(options);
}

std::optional<std::string> UseDataFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code overload doesn't throw, and its outcome isn't read: the next test decides,
  // accepting a folder that was already there and refusing a path that is a plain file.
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return "cannot use the data folder \"" + dir + "\": it is not a folder";
  // Creating a file in a folder takes both write and search permission, hence the two flags.
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return "cannot use the data folder \"" + dir + "\": it is not writable";
  if (!ink::Platform::SetDataPath(dir)) return "cannot use the data folder \"" + dir + "\"";
  return std::nullopt;
}

void LogToDataFolder() { ink::Log::OpenFile(ink::Platform::DataFile("inkshield.log")); }

}  // namespace app
