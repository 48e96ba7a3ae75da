/*
 * Carries out parsed steps on a live engine and reports each as a line of JSON. PlayScript hands
 * the steps one by one to Play, which injects input, advances frames or tests an expectation, then
 * adds State to the line. Time passes only when a step runs engine frames, counted at 60 to the
 * second, so waits and timeouts are game time, not clock time. Begin must succeed before the first
 * Play, since it loads the scenes that the steps look at. The edit session lives as long as the
 * runner and carries over from step to step.
 */
#include "app/script/script_runner.h"

#include <cmath>

#include "app/headless_run.h"
#include "app/script/script_controls.h"
#include "app/script/script_screen.h"
#include "flow/GameManager.h"
#include "screens/UINavigation.h"
#include "vocabulary/GameScenes.h"
#include "engine/input/input.h"
#include "engine/platform/reachability.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_service.h"

namespace app {

using Json = nlohmann::json;

namespace {

// Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s gives 0.6 and so 1, and 0.008 s
// gives 0.48 and so none.
std::int64_t FramesFor(double seconds) { return std::llround(seconds * 60.0); }

// Keeps three decimals for the report, so 1.23456 is written as 1.235.
Json RoundedPoint(ink::Vec2 p) {
  return Json::array({std::round(p.x * 1e3) / 1e3, std::round(p.y * 1e3) / 1e3});
}

// Whether the store holds `want` under `key` (a null `want`: holds nothing); the
// value found, for the message.
bool StoreHolds(const std::string& key, const Json& want, Json& found) {
  // An absent key matches only a null `want`; expecting 0 or an empty text fails here.
  if (!ink::Prefs::HasKey(key)) {
    found = nullptr;
    return want.is_null();
  }
  // A read of the other type answers the default, so two defaults tell the types apart.
  const int a = ink::Prefs::GetInt(key, 0), b = ink::Prefs::GetInt(key, 1);
  // A stored 5 answers 5 both times and is taken as a number; a stored text answers 0 and then 1,
  // so it is read again as text.
  if (a == b)
    found = a;
  else
    found = ink::Prefs::GetString(key);
  // The comparison minds the type: a stored number 3 does not equal the text "3".
  return found == want;
}

// Index 0 is left out of the name, so a message says "PlayClick" for the first control and
// "PlayClick" number 2 for the third.
std::string ControlName(const ControlRef& ref) {
  return "\"" + ref.handler + "\"" + (ref.index ? " number " + std::to_string(ref.index) : "");
}

}  // namespace

ScriptRunner::ScriptRunner(Start start) : start_(start), engine_(kHeadlessFrames) {
  // Only screenshots are looked at; they draw for themselves.
  engine_.Service<ink::RenderService>().SetDrawing(false);
  ink::Platform::SetReachabilityOverride(true);
}

// The override belongs to the platform and not to this engine, so it has to be lifted here or it
// would outlive the runner.
ScriptRunner::~ScriptRunner() { ink::Platform::SetReachabilityOverride(std::nullopt); }

std::optional<std::string> ScriptRunner::Begin() {
  if (!(start_ == Start::Loading ? LoadLoadingScene(engine_) : LoadGameScene(engine_)))
    return "the game's scenes cannot be loaded";
  // Runs one frame so that step 0 meets a scene that has already been updated once.
  engine_.Frame();
  return std::nullopt;
}

void ScriptRunner::Frames(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) engine_.Frame();
}

nlohmann::ordered_json ScriptRunner::State() const {
  const GameManager* gm = GameManager::Instance.get();
  Json level = nullptr;
  if (gm && gm->CurrentLevel()) level = gm->GetCurrentLevelIndex();
  // Comes second on purpose: a level started from a file is reported by its file name instead of
  // its index.
  if (gm && gm->CurrentLevel() && gm->CurrentSource().IsFile()) level = gm->CurrentSource().file;
  nlohmann::ordered_json state{{"screen", ScreenInFront(engine_)},
                               {"stage", gm ? StageName(gm->gameStage) : "idle"},
                               {"level", level},
                               {"frame", engine_.frameCount()}};
  if (editor_.doc) state["editor"] = EditorState(editor_);
  return state;
}

// Gathers every mismatch before answering, so one failed step lists all that is wrong, joined by
// "; ". It runs no frames, which lets WaitUntil call it once per frame.
std::optional<std::string> ScriptRunner::Check(const Expectation& e) const {
  std::vector<std::string> wrong;
  const auto state = State();
  if (e.screen && state["screen"] != *e.screen)
    wrong.push_back("the screen is \"" + state["screen"].get<std::string>() + "\", not \"" + *e.screen + "\"");
  if (e.stage && state["stage"] != *e.stage)
    wrong.push_back("the stage is \"" + state["stage"].get<std::string>() + "\", not \"" + *e.stage + "\"");
  // Compared as JSON because the state's level may be an index, a file name or null. An expected
  // index thus never matches a level played from a file, and an expected null matches only when no
  // level is in play.
  if (e.checkLevel && state["level"] != (e.level ? decltype(state)(*e.level) : decltype(state)(nullptr)))
    wrong.push_back("the level in play is " + state["level"].dump() + ", not " +
                    (e.level ? std::to_string(*e.level) : "none"));
  for (const auto& [key, want] : e.store) {
    Json found;
    if (!StoreHolds(key, want, found))
      wrong.push_back("the store holds " + found.dump() + " under \"" + key + "\", not " + want.dump());
  }
  if (e.text) {
    const auto texts = VisibleTexts(engine_);
    // One label must contain the whole piece, with the same capitals; text split over two labels
    // is not found.
    bool seen = false;
    for (const auto& t : texts) seen = seen || t.find(*e.text) != std::string::npos;
    if (!seen) wrong.push_back("no visible label contains \"" + *e.text + "\"");
  }
  // A control that is not visible fails the check even when `false` was wanted, so hidden and
  // disabled stay distinct.
  for (const auto& [ref, want] : e.interactable) {
    const auto controls = VisibleControls(engine_, ref.handler);
    if (static_cast<size_t>(ref.index) >= controls.size())
      wrong.push_back("no visible control " + ControlName(ref));
    else if (controls[static_cast<size_t>(ref.index)]->interactable != want)
      wrong.push_back("the control " + ControlName(ref) + " is " + (want ? "not interactable" : "interactable"));
  }
  if (e.editor)
    if (auto why = CheckEditor(editor_, *e.editor)) wrong.push_back(*why);
  if (wrong.empty()) return std::nullopt;
  std::string why;
  for (const auto& w : wrong) why += (why.empty() ? "" : "; ") + w;
  return why;
}

StepResult ScriptRunner::TapAtWorld(ink::Vec2 world) {
  StepResult r;
  ink::Camera* cam = ink::Camera::main();
  if (!cam) return {StepResult::Outcome::Failed, "there is no camera to tap through", Json::object()};
  const ink::Vec2 screen = cam->WorldToScreenPoint(ink::Vec3(world)).xy();
  // Press and release between the same two frames: a press on the next frame, the
  // release (and the click) on the one after.
  ink::Input::InjectPointer(ink::PointerPhase::Down, screen);
  ink::Input::InjectPointer(ink::PointerPhase::Up, screen);
  engine_.Frame();
  // What took the press, for the report: a tap that landed on a fading cover or on
  // another control than meant shows it here (null: nothing handles presses there).
  const ink::GameObject* pressed = engine_.Service<ink::UIEventService>().pressed();
  // Both details are stored before the second frame runs, since the click handled there may
  // destroy the pressed object.
  r.details["at"] = RoundedPoint(world);
  r.details["pressed"] = pressed ? Json(pressed->name) : Json(nullptr);
  engine_.Frame();
  return r;
}

StepResult ScriptRunner::Play(const Step& step) {
  using K = Step::Kind;
  switch (step.kind) {
    case K::Tap: {
      const auto controls = VisibleControls(engine_, step.control.handler);
      // The index counts from 0, so index 2 needs at least three visible controls.
      if (static_cast<size_t>(step.control.index) >= controls.size()) {
        const std::string seen = controls.empty() ? "none is" : std::to_string(controls.size()) + " are";
        return {StepResult::Outcome::Failed,
                "no visible control " + ControlName(step.control) + " to tap (" + seen + " visible)", Json::object()};
      }
      return TapAtWorld(ControlCentre(*controls[static_cast<size_t>(step.control.index)]));
    }
    case K::TapAt:
      return TapAtWorld(step.point);
    case K::Stroke: {
      StrokePlayer player(step.stroke);
      std::int64_t frames = 0;
      while (!player.done()) {
        // The player gets the time since the stroke began (0, then 1/60 s, then 2/60 s) and acts
        // before the frame that is to see its input.
        player.BeforeFrame(static_cast<double>(frames++) / 60.0);
        engine_.Frame();
      }
      return {};
    }
    case K::Wait:
      Frames(FramesFor(step.seconds));
      return {};
    case K::WaitUntil: {
      const std::int64_t limit = FramesFor(step.seconds);
      // Checks before running a frame, so a condition that already holds costs no time and reports
      // "waited" 0. A timeout of 10 s allows 600 frames, with a last check after the 600th;
      // success after 90 frames reports 1.5.
      for (std::int64_t f = 0;; ++f) {
        auto why = Check(step.expect);
        if (!why) return {StepResult::Outcome::Held, "", Json{{"waited", std::round(static_cast<double>(f) / 60.0 * 1e3) / 1e3}}};
        if (f >= limit) return {StepResult::Outcome::Failed, *why + " after " + Json(step.seconds).dump() + " s", Json::object()};
        engine_.Frame();
      }
    }
    case K::Key:
      // Press and release are both queued before any frame runs, and the two frames after them
      // match the span a tap gets.
      ink::Input::InjectKey(step.key, true);
      ink::Input::InjectKey(step.key, false);
      Frames(2);
      return {};
    case K::Expect:
      if (auto why = Check(step.expect)) return {StepResult::Outcome::Failed, *why, Json::object()};
      return {};
    case K::Screenshot:
      if (auto error = WriteScreenshot(engine_, step.file)) return {StepResult::Outcome::Error, *error, Json::object()};
      return {};
    case K::SetOnline:
      ink::Platform::SetReachabilityOverride(step.online);
      return {};
    case K::Edit: {
      EditOutcome o = PlayEditStep(editor_, step.edit, [](const std::string& file, const std::string& text) {
        if (auto* nav = UINavigation::Instance.get()) nav->StartLevelFile(file, text);
      });
      // The frame runs whether or not the edit failed, so the state reported for this step is read
      // after it.
      engine_.Frame();
      if (o.failed) return {StepResult::Outcome::Failed, *o.failed, o.details};
      return {StepResult::Outcome::Held, "", o.details};
    }
  }
  return {};
}

// Stops at the first step that does not hold, because later steps count on the state it should
// have left. That step still gets its own full line before the closing one.
int PlayScript(ScriptRunner& runner, const std::vector<Step>& steps, std::ostream& out) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const StepResult r = runner.Play(steps[i]);
    const bool held = r.outcome == StepResult::Outcome::Held;
    // Keys in the order written, so a line reads step first.
    nlohmann::ordered_json line{{"step", i}, {"do", steps[i].source}, {"ok", held}};
    for (const auto& [key, value] : r.details.items()) line[key] = value;
    // Read after the step has run, and written over the details: a detail with the same key as a
    // state entry would be replaced.
    const auto state = runner.State();
    for (const auto& [key, value] : state.items()) line[key] = value;
    if (!held) line["why"] = r.why;
    out << line.dump() << "\n";
    if (!held) {
      out << nlohmann::ordered_json{{"ok", false}, {"step", i}, {"why", r.why}}.dump() << std::endl;
      return r.outcome == StepResult::Outcome::Error ? 2 : 1;
    }
  }
  // With three steps that all held, "step" is 3, one past the last index.
  out << nlohmann::ordered_json{{"ok", true}, {"step", steps.size()}, {"why", ""}}.dump() << std::endl;
  return 0;
}

}  // namespace app
