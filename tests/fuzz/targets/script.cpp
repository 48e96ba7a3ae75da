// Flow scripts on the whole game: read and checked, then played step by step through the
// real pointer and key paths. An input may wait 30 s of game time in all, so one run
// stays short; the step reader's own caps are exercised on every input regardless.
#include <sstream>
#include <vector>

#include "app/script/script_runner.h"
#include "app/script/script_steps.h"
#include "engine/core/json_text.h"
#include "engine/store/prefs.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(script) {
  constexpr double kGameSecondsPerInput = 30;
  constexpr size_t kStepsPerInput = 64;
  nlohmann::json script;
  std::string error;
  if (!ink::ParseJson(fuzz::Text(data, size), script, error)) return;
  std::vector<app::Step> steps;
  if (app::ReadScript(script, steps) || steps.size() > kStepsPerInput) return;
  double seconds = 0;
  for (const app::Step& s : steps) seconds += s.seconds;
  if (seconds > kGameSecondsPerInput) return;
  ink::Prefs::UseMemory();
  app::ScriptRunner runner(app::ScriptRunner::Start::Game);
  if (runner.Begin()) return;
  std::ostringstream out;
  app::PlayScript(runner, steps, out);
}
