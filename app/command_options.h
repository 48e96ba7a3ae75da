// Options several commands share, with the same rules everywhere: a number is the whole
// argument ("12x", "0x10" and "" are refused) inside a stated range, and a refusal names
// the option and what it wants.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The upper bound of --level: far more levels than the game has, so a typo is caught
// here and a missing level by the loader, with its path.
constexpr int kMaxLevelIndex = 9999;

// Refuses an empty value: "--screenshot wants a file".
CLI::Validator NotEmpty(const std::string& wants);

CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name, int& out, int lo, int hi,
                            const std::string& help);
CLI::Option* AddNumber(CLI::App& command, const std::string& name, double& out, double lo, double hi,
                       const std::string& help);

// --level N: the 0-based level index.
CLI::Option* AddLevelOption(CLI::App& command, int& level,
                            const std::string& help = "the 0-based level index: 0 plays Levels/Level-1");
// --file FILE: a level template file (which must exist) in place of a campaign level.
CLI::Option* AddTemplateFileOption(CLI::App& command, std::string& file, const std::string& help);
// --data-dir DIR: the folder for every file the run keeps.
CLI::Option* AddDataDirOption(CLI::App& command, std::string& dir);
// --ads KEY=VALUE, repeatable: each one checked as it is read (an unknown key and a
// value out of range are told apart); ApplyAds hands them to the ad service.
CLI::Option* AddAdsOption(CLI::App& command, std::vector<std::string>& options);
void ApplyAds(const std::vector<std::string>& options);

// Makes `dir` the data folder (created when missing). The reason when it cannot be
// used: not a folder, not writable.
std::optional<std::string> UseDataFolder(const std::string& dir);
// From now on diagnostics also go to the data folder's inkshield.log.
void LogToDataFolder();

}  // namespace app
