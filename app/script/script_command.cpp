// `inkshield script FILE [--data-dir DIR] [--ads KEY=VALUE]`: plays a flow script on the
// whole game, headless, and prints one JSON line per step and a last line
// {"ok", "step", "why"}. Exit 0 when every step held, 1 when one did not, 2 for bad
// arguments or files.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/command_options.h"
#include "app/headless_run.h"
#include "app/script/script_runner.h"
#include "app/script/script_steps.h"
#include "app/temp_data_dir.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"

namespace {

struct ScriptOptions {
  std::string file;
  std::string dataDir;
  std::vector<std::string> ads;
};

int Fail(const std::string& message) { return app::Refuse("script", message); }

int RunScript(ScriptOptions o) {
  std::string text, why;
  nlohmann::json script;
  if (!ink::Resources::ReadFile(o.file, text, &why) || !ink::ParseJson(text, script, why))
    return Fail("the script \"" + o.file + "\" " + why);
  std::vector<app::Step> steps;
  if (auto error = app::ReadScript(script, steps)) return Fail("the script \"" + o.file + "\": " + *error);

  std::optional<app::TempDataDir> tempDir;  // outlives the runner below
  if (o.dataDir.empty()) o.dataDir = tempDir.emplace().path();
  if (o.dataDir.empty()) return Fail("cannot make a temporary data folder");
  if (auto error = app::PrepareHeadlessRun(o.dataDir)) return Fail(*error);
  app::ApplyAds(o.ads);

  app::ScriptRunner runner;
  if (auto error = runner.Begin()) return Fail(*error);
  return app::PlayScript(runner, steps, std::cout);
}

app::CommandRun DefineScript(CLI::App& command) {
  auto o = std::make_shared<ScriptOptions>();
  command.add_option("FILE", o->file, "the script: {\"steps\": [ ... ]} (see the README)")
      ->required()
      ->type_name("")
      ->check(app::NotEmpty("a file"));
  app::AddDataDirOption(command, o->dataDir)
      ->description("keep the run's files in DIR (default: a temporary folder, removed)");
  app::AddAdsOption(command, o->ads);
  return [o] { return RunScript(*o); };
}

}  // namespace

INK_APP_COMMAND("script", "play a flow script on the whole game headless, one JSON line per step", DefineScript)
