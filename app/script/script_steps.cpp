/*
 * Turns the JSON of a flow script into Step values, refusing anything malformed before a single
 * step is played. ReadScript checks the outer object and hands each entry to ReadStep, which picks
 * the kind by the key it finds and passes nested parts to the smaller readers. Readers that return
 * an optional text give the reason for a refusal, and nullopt means success. Callers put their own
 * context in front, so a message grows from the inside out, as in "step 3: "expect": unknown
 * expectation ...".
 */
#include "app/script/script_steps.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace app {
namespace {

using Json = nlohmann::json;

// The longest wait a step may ask for: an hour of game time; and the script's waits and
// timeouts in all: four hours, so no script can keep a run going for days.
constexpr double kMaxSeconds = 3600;
// Comes to 14400 s: four waits of a full hour just fit, and any further wait above zero is
// refused.
constexpr double kMaxScriptSeconds = 4 * 3600;
constexpr double kDefaultTimeout = 10;

// Accepts 0 and 3600 themselves and refuses negative values. `out` keeps its old value on a
// refusal.
bool ReadSeconds(const Json& v, double& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < 0 || d > kMaxSeconds) return false;
  out = d;
  return true;
}

// Each coordinate must lie strictly between -10000 and 10000. `out` is written before that test,
// so it means something only when the answer is true.
bool ReadPoint(const Json& v, ink::Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return ink::math::IsFinite(out) && std::fabs(out.x) < 1e4f && std::fabs(out.y) < 1e4f;
}

// "PlayClick" or "PlayClick:2".
std::optional<ControlRef> ReadControlName(const std::string& text) {
  ControlRef ref;
  const auto colon = text.find(':');
  // Without a colon the whole text is the handler and the index stays 0; "PlayClick:2" splits into
  // "PlayClick" and 2.
  ref.handler = text.substr(0, colon);
  if (ref.handler.empty()) return std::nullopt;
  if (colon != std::string::npos) {
    const std::string k = text.substr(colon + 1);
    // At most four digits, all of them decimal, keeps std::stoi from throwing and gives the same
    // ceiling of 9999 as a tap's "index".
    if (k.empty() || k.size() > 4 || !std::all_of(k.begin(), k.end(), [](unsigned char c) { return std::isdigit(c); }))
      return std::nullopt;
    ref.index = std::stoi(k);
  }
  return ref;
}

std::optional<std::string> ReadExpectation(const Json& j, Expectation& e) {
  // An empty object is refused because it would hold at any moment and so test nothing.
  if (!j.is_object() || j.empty())
    return "an expectation is an object of screen, stage, level, store, text, interactable, editor";
  for (const auto& [key, v] : j.items()) {
    if (key == "screen") {
      const auto& names = ScreenNames();
      if (!v.is_string() || std::find(names.begin(), names.end(), v.get<std::string>()) == names.end()) {
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        return "\"screen\" is one of " + list;
      }
      e.screen = v.get<std::string>();
    } else if (key == "stage") {
      static const std::vector<std::string> stages = {"idle", "playing", "win", "lose"};
      if (!v.is_string() || std::find(stages.begin(), stages.end(), v.get<std::string>()) == stages.end())
        return "\"stage\" is one of idle, playing, win, lose";
      e.stage = v.get<std::string>();
    } else if (key == "level") {
      if (!v.is_null() && !(v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 100000))
        return "\"level\" is a level index of 0 or more, or null for none in play";
      // Set for null as well: `checkLevel` with an empty `level` means that no level may be in
      // play, while leaving the key out means the level is not looked at.
      e.checkLevel = true;
      if (!v.is_null()) e.level = v.get<int>();
    } else if (key == "store") {
      if (!v.is_object()) return "\"store\" is an object of key to value";
      for (const auto& [k, value] : v.items()) {
        // These are the only kinds of value the store check can produce, so a fraction or a
        // boolean could never match.
        if (!value.is_null() && !value.is_string() && !value.is_number_integer())
          return "\"store\" values are whole numbers, texts or null, not " + value.dump();
        e.store.emplace_back(k, value);
      }
    } else if (key == "text") {
      if (!v.is_string() || v.get<std::string>().empty()) return "\"text\" is a piece of text to find";
      e.text = v.get<std::string>();
    } else if (key == "interactable") {
      if (!v.is_object()) return "\"interactable\" is an object of \"Handler\" or \"Handler:k\" to true or false";
      for (const auto& [name, want] : v.items()) {
        auto ref = ReadControlName(name);
        if (!ref || !want.is_boolean()) return "\"interactable\" wants \"Handler\" or \"Handler:k\" to true or false";
        e.interactable.emplace_back(*ref, want.get<bool>());
      }
    } else if (key == "editor") {
      EditExpectation editor;
      if (auto error = ReadEditExpectation(v, editor)) return *error;
      e.editor = editor;
    } else {
      return "unknown expectation \"" + key + "\"";
    }
  }
  return std::nullopt;
}

std::optional<ink::KeyCode> ReadKey(const std::string& name) {
  if (name.empty()) return std::nullopt;
  // A phone's back key reaches the game as Escape.
  if (name == "back") return ink::KeyCode::Escape;
  // The name is tried as written and then with its first letter raised, so "escape" also finds
  // "Escape". The other letters must already be right.
  std::string capital = name;
  capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
  for (const std::string& n : {name, capital})
    if (ink::KeyCode k = ink::KeyCodeFromName(n); k != ink::KeyCode::None) return k;
  return std::nullopt;
}

std::optional<std::string> ReadStep(const Json& j, Step& s) {
  if (!j.is_object() || j.empty()) return std::string("a step is an object such as {\"tap\": \"PlayClick\"}");
  s.source = j;
  // Run after a step's own values are read, so a bad value is reported ahead of a stray key. It
  // also catches two steps in one object: {"tap": "PlayClick", "wait": 1} is taken as a tap, and
  // "wait" is then unexpected.
  auto only = [&](std::initializer_list<const char*> allowed) -> std::optional<std::string> {
    for (const auto& item : j.items()) {
      const std::string& key = item.key();  // a plain name: clang 14 lets no lambda capture a binding
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        return "unexpected \"" + key + "\" in this step";
    }
    return std::nullopt;
  };
  using K = Step::Kind;
  if (j.contains("tap")) {
    s.kind = K::Tap;
    if (!j["tap"].is_string() || j["tap"].get<std::string>().empty()) return "\"tap\" names a handler";
    s.control.handler = j["tap"].get<std::string>();
    if (j.contains("index")) {
      const Json& k = j["index"];
      if (!k.is_number_integer() || k.get<long long>() < 0 || k.get<long long>() > 9999)
        return "\"index\" is a whole number from 0 to 9999";
      s.control.index = k.get<int>();
    }
    return only({"tap", "index"});
  }
  if (j.contains("tap_at")) {
    s.kind = K::TapAt;
    if (!ReadPoint(j["tap_at"], s.point)) return "\"tap_at\" is a world point [x, y]";
    return only({"tap_at"});
  }
  if (j.contains("stroke")) {
    s.kind = K::Stroke;
    if (auto error = ReadStroke(j["stroke"], "\"stroke\": ", s.stroke)) return error;
    if (s.stroke.points.empty()) return "\"stroke\" needs at least one point";
    s.stroke.start = 0;  // a script's stroke begins at once
    return only({"stroke"});
  }
  if (j.contains("wait")) {
    s.kind = K::Wait;
    if (!ReadSeconds(j["wait"], s.seconds)) return "\"wait\" is a number of seconds from 0 to 3600";
    return only({"wait"});
  }
  if (j.contains("wait_until")) {
    s.kind = K::WaitUntil;
    if (auto error = ReadExpectation(j["wait_until"], s.expect)) return "\"wait_until\": " + *error;
    // Set before "timeout" is read, so it stays when the key is absent. It also counts towards the
    // script's total.
    s.seconds = kDefaultTimeout;
    if (j.contains("timeout") && !ReadSeconds(j["timeout"], s.seconds))
      return "\"timeout\" is a number of seconds from 0 to 3600";
    return only({"wait_until", "timeout"});
  }
  if (j.contains("key")) {
    s.kind = K::Key;
    auto key = j["key"].is_string() ? ReadKey(j["key"].get<std::string>()) : std::nullopt;
    if (!key) return "\"key\" names a key, such as \"escape\"";
    s.key = *key;
    return only({"key"});
  }
  if (j.contains("expect")) {
    s.kind = K::Expect;
    if (auto error = ReadExpectation(j["expect"], s.expect)) return "\"expect\": " + *error;
    return only({"expect"});
  }
  if (j.contains("screenshot")) {
    s.kind = K::Screenshot;
    if (!j["screenshot"].is_string() || j["screenshot"].get<std::string>().empty())
      return "\"screenshot\" names a PNG file";
    // A NUL would cut the name short, and the picture would land under another name.
    if (j["screenshot"].get<std::string>().find('\0') != std::string::npos)
      return "\"screenshot\" names a PNG file without a NUL character";
    s.file = j["screenshot"].get<std::string>();
    return only({"screenshot"});
  }
  if (j.contains("set_online")) {
    s.kind = K::SetOnline;
    if (!j["set_online"].is_boolean()) return "\"set_online\" is true or false";
    s.online = j["set_online"].get<bool>();
    return only({"set_online"});
  }
  // Reached only when no key above matched. The first editor key decides, and since it must be the
  // only key, no call to `only` is needed.
  for (const auto& [key, v] : j.items())
    if (IsEditStep(key)) {
      s.kind = K::Edit;
      if (j.size() != 1) return "an editor step stands alone: {\"" + key + "\": ...}";
      return ReadEditStep(key, v, s.edit);
    }
  return "unknown step " + j.dump() +
         " (the steps are tap, tap_at, stroke, wait, wait_until, key, expect, screenshot, set_online and the"
         " editor's edit_open, edit_place, edit_select, edit_move, edit_rotate, edit_scale, edit_duplicate,"
         " edit_delete, edit_set, edit_undo, edit_redo, edit_prove, edit_save, edit_play)";
}

}  // namespace

const std::vector<std::string>& ScreenNames() {
  // Must stay in step with ScreenInFront: a name returned there but not listed here could not be
  // expected by a script. "none" is not listed, so a script that names it is refused.
  static const std::vector<std::string> names = {"loading", "home",     "levels",       "game",
                                                 "win",     "lose",     "shop",         "settings",
                                                 "rate",    "popup_coins", "popup_skin", "popup_offline", "confirm", "tip"};
  return names;
}

std::optional<std::string> ReadScript(const Json& script, std::vector<Step>& steps) {
  if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array())
    return std::string("a script is {\"steps\": [ ... ]}");
  for (const auto& [key, v] : script.items())
    if (key != "steps") return "unexpected \"" + key + "\" beside \"steps\"";
  // Cleared only once the outer object is accepted. After an error in a later step it holds the
  // steps read before that one, so the caller must look at the result before using them.
  steps.clear();
  double seconds = 0;
  for (size_t i = 0; i < script["steps"].size(); ++i) {
    Step s;
    if (auto error = ReadStep(script["steps"][i], s)) return "step " + std::to_string(i) + ": " + *error;
    // Adds the full timeout of a "wait_until", however soon it may end: 1440 of them at the
    // default 10 s reach the limit exactly, and one more is refused. Steps that set no seconds add
    // 0.
    if ((seconds += s.seconds) > kMaxScriptSeconds)
      return "step " + std::to_string(i) + ": the steps wait more than " + std::to_string(int(kMaxScriptSeconds)) +
             " s of game time in all";
    steps.push_back(std::move(s));
  }
  return std::nullopt;
}

}  // namespace app
