// Flow tests in-process, for any test folder: a data folder of the test's own, the
// whole game scene headless, and a script played on it (the steps of `inkshield script`).
//
//   ScriptFlow flow(app::ScriptRunner::Start::Game);
//   EXPECT_EQ(flow.Play(R"([{"wait": 1}, {"tap": "PlayClick"}, {"wait_until": {"screen": "game"}}])"), 0)
//       << flow.log;
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/script/script_runner.h"
#include "app/script/script_steps.h"
#include "app/temp_data_dir.h"
#include "engine/store/prefs.h"

// The first steps of a script that opens level 1 from home through the grid, ready to
// be followed by a comma and more steps.
inline constexpr const char* kOpenLevelOneFromHome = R"(
      {"wait": 1},
      {"tap": "SelectLevelClick"},
      {"wait_until": {"screen": "levels"}, "timeout": 3},
      {"wait": 1},
      {"tap": "SelectedLevel"},
      {"wait_until": {"screen": "game", "stage": "playing"}, "timeout": 3})";

class ScriptFlow {
 public:
  explicit ScriptFlow(app::ScriptRunner::Start start = app::ScriptRunner::Start::Game) : start_(start) { Restart(); }
  ~ScriptFlow() { ink::Prefs::UseMemory(); }

  // Plays `steps` (a JSON list) on the running game: the script's exit code; `log`
  // holds its lines and `last` its last line.
  int Play(const std::string& steps) {
    std::vector<app::Step> parsed;
    const auto json = nlohmann::json::parse("{\"steps\": " + steps + "}");
    if (auto error = app::ReadScript(json, parsed)) {
      ADD_FAILURE() << *error;
      return 2;
    }
    std::ostringstream out;
    const int code = app::PlayScript(*runner_, parsed, out);
    log = out.str();
    const auto end = log.find_last_of('\n', log.size() - 2);
    last = nlohmann::json::parse(log.substr(end == std::string::npos ? 0 : end + 1));
    return code;
  }

  // The report line of step `i` of the last Play.
  nlohmann::json Line(size_t i) const {
    std::istringstream lines(log);
    std::string line;
    for (size_t n = 0; std::getline(lines, line); ++n)
      if (n == i) return nlohmann::json::parse(line);
    return nullptr;
  }

  // Quits and starts the game again on the same data folder.
  void Restart() {
    runner_.reset();
    ink::Prefs::UseMemory();
    if (auto error = app::PrepareHeadlessRun(dir_.path())) FAIL() << *error;
    runner_ = std::make_unique<app::ScriptRunner>(start_);
    if (auto error = runner_->Begin()) FAIL() << *error;
  }

  app::ScriptRunner& runner() { return *runner_; }
  const std::string& dataDir() const { return dir_.path(); }
  std::string log;
  nlohmann::json last;

 private:
  app::ScriptRunner::Start start_;
  app::TempDataDir dir_;
  std::unique_ptr<app::ScriptRunner> runner_;
};
