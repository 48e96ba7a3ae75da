// The steps of a flow script, `{"steps": [ ... ]}`, read and checked before anything
// runs, so a mistake anywhere in the file is a bad file (exit 2), not a failed step.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/edit/edit_steps.h"
#include "app/script/scripted_stroke.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace app {

// A control by the handler its click is bound to, and which one of those visible in
// reading order (top to bottom, then left to right).
struct ControlRef {
  std::string handler;
  int index = 0;
};

// What must hold; every part given must.
struct Expectation {
  std::optional<std::string> screen;
  std::optional<std::string> stage;
  bool checkLevel = false;
  std::optional<int> level;  // nullopt with checkLevel: no level in play
  std::vector<std::pair<std::string, nlohmann::json>> store;  // a null value: the key is absent
  std::optional<std::string> text;
  std::vector<std::pair<ControlRef, bool>> interactable;
  std::optional<EditExpectation> editor;
};

struct Step {
  enum class Kind { Tap, TapAt, Stroke, Wait, WaitUntil, Key, Expect, Screenshot, SetOnline, Edit };
  Kind kind = Kind::Wait;
  nlohmann::json source;  // the step as written, echoed in its report line
  ControlRef control;     // Tap
  ink::Vec2 point{};      // TapAt, world units
  Stroke stroke;          // Stroke
  double seconds = 0;     // Wait; WaitUntil's timeout
  Expectation expect;     // Expect, WaitUntil
  ink::KeyCode key = ink::KeyCode::None;
  std::string file;       // Screenshot
  bool online = true;     // SetOnline
  EditStep edit;          // Edit
};

// The screens a script can name.
const std::vector<std::string>& ScreenNames();

// The steps of `script`; the reason ("step 3: ...") when it is not a script.
std::optional<std::string> ReadScript(const nlohmann::json& script, std::vector<Step>& steps);

}  // namespace app
