/*
 * Turns JSON text into a time-ordered list of pointer events, refusing the whole trace at the
 * first malformed entry. Loading reads a file and hands its text to the parser, with the path as
 * the name that starts error messages. Events gather in a local trace that is moved to the caller
 * only after all have passed, so a failed call leaves the output trace as it was.
 */
#include "engine/input/input_trace.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/resources.h"

namespace ink {
namespace {

// Far beyond any real screen, yet small enough that nothing overflows downstream.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxTime = 1e7;

}  // namespace

bool InputTrace::Parse(const std::string& text, const std::string& name, InputTrace& out, std::string& error) {
  nlohmann::json j;
  if (!ParseJson(text, j, error)) {
    error = name + ": " + error;
    return false;
  }
  if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
    error = name + ": expected {\"events\": [...]}";
    return false;
  }
  InputTrace trace;
  for (size_t i = 0; i < j["events"].size(); ++i) {
    const auto& e = j["events"][i];
    std::string where = name + ": events[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    TraceEvent ev;
    for (const char* key : {"t", "x", "y"}) {
      if (!e.contains(key) || !e[key].is_number()) {
        error = where + ": \"" + key + "\" must be a number";
        return false;
      }
      double v = e[key].get<double>();
      double limit = std::string(key) == "t" ? kMaxTime : kMaxCoordinate;
      // Checked as a double, before x and y are narrowed to float. Only time must not be negative;
      // a coordinate of -5 passes.
      if (!std::isfinite(v) || std::fabs(v) > limit || (std::string(key) == "t" && v < 0)) {
        error = where + ": \"" + key + "\" is out of range";
        return false;
      }
    }
    ev.t = e["t"].get<double>();
    ev.x = e["x"].get<float>();
    ev.y = e["y"].get<float>();
    std::string type = e.contains("type") && e["type"].is_string() ? e["type"].get<std::string>() : "";
    if (type == "down") ev.phase = PointerPhase::Down;
    else if (type == "move") ev.phase = PointerPhase::Move;
    else if (type == "up") ev.phase = PointerPhase::Up;
    else {
      error = where + ": \"type\" must be \"down\", \"move\" or \"up\"";
      return false;
    }
    trace.events.push_back(ev);
  }
  // Stable, so events with equal times keep their order in the text: a down and an up both at 0.5
  // still press before they release.
  std::stable_sort(trace.events.begin(), trace.events.end(),
                   [](const TraceEvent& a, const TraceEvent& b) { return a.t < b.t; });
  out = std::move(trace);
  return true;
}

bool InputTrace::Load(const std::string& path, InputTrace& out, std::string& error) {
  std::string text, why;
  if (!Resources::ReadFile(path, text, &why)) {
    error = path + ": " + why;
    return false;
  }
  return Parse(text, path, out, error);
}

}  // namespace ink
