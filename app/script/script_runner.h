// Plays flow scripts on the whole game, headless and in-process: the game scene (from
// the loading scene, or straight in), 60 frames a second, taps and strokes through the
// real pointer path, keys through the input service.
//
//   app::PrepareHeadlessRun(dir);            // the process: data folder, quiet, silent
//   app::ScriptRunner runner;
//   if (auto error = runner.Begin()) ...;
//   std::vector<app::Step> steps;
//   app::ReadScript(json, steps);
//   int code = app::PlayScript(runner, steps, std::cout);
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script/script_steps.h"
#include "engine/core/engine.h"

namespace app {

struct StepResult {
  enum class Outcome { Held, Failed, Error };  // Error: a file could not be written
  Outcome outcome = Outcome::Held;
  std::string why;
  nlohmann::json details = nlohmann::json::object();  // what the step did (where a tap landed...)
};

class ScriptRunner {
 public:
  enum class Start { Loading, Game };

  // The process must be prepared (PrepareHeadlessRun) before. The network answers
  // "online" until a script says otherwise.
  explicit ScriptRunner(Start start = Start::Loading);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Loads the first scene and runs its first frame; the reason when it cannot.
  std::optional<std::string> Begin();
  StepResult Play(const Step& step);
  // Why `e` does not hold now, or nullopt when it does.
  std::optional<std::string> Check(const Expectation& e) const;
  // {"screen", "stage", "level", "frame"} now, and "editor" once one is open.
  nlohmann::ordered_json State() const;
  ink::Engine& engine() { return engine_; }
  EditSession& editor() { return editor_; }

 private:
  void Frames(std::int64_t n);
  StepResult TapAtWorld(ink::Vec2 world);

  Start start_;
  ink::Engine engine_;
  EditSession editor_;
};

// Plays `steps` in order up to the first that does not hold, writing one JSON line per
// step and then {"ok", "step", "why"} ("step": the index it stopped at, or the number
// of steps when all held). 0 when every step held, 1 when one did not, 2 when a file
// could not be written.
int PlayScript(ScriptRunner& runner, const std::vector<Step>& steps, std::ostream& out);

}  // namespace app
