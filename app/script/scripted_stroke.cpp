/*
 * Turns a JSON stroke into pointer input for the game. LoadStroke reads and parses a file and
 * leaves the checks of its content to ReadStroke, which fills the Stroke. StrokePlayer then sends
 * one pointer event per BeforeFrame call until done() is true.
 */
#include "app/script/scripted_stroke.h"

#include <cmath>

#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace app {

using Json = nlohmann::json;

std::optional<std::string> ReadStroke(const Json& j, const std::string& where, Stroke& stroke) {
  if (!j.is_object()) return where + "not a JSON object";
  if (!j.contains("points") || !j["points"].is_array()) return where + "\"points\" must be a list of [x, y]";
  // Points are appended as they pass, so a refused stroke still holds those before the bad one.
  for (size_t i = 0; i < j["points"].size(); ++i) {
    const Json& p = j["points"][i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return where + "point " + std::to_string(i) + " is not [x, y]";
    const ink::Vec2 v{p[0].get<float>(), p[1].get<float>()};
    if (!ink::math::IsFinite(v) || std::fabs(v.x) > 1e4f || std::fabs(v.y) > 1e4f)
      return where + "point " + std::to_string(i) + " is out of range";
    stroke.points.push_back(v);
  }
  if (j.contains("start")) {
    if (!j["start"].is_number() || !std::isfinite(j["start"].get<double>()) || j["start"].get<double>() < 0)
      return where + "\"start\" must be a number of seconds of 0 or more";
    stroke.start = j["start"].get<double>();
  }
  return std::nullopt;
}

std::optional<std::string> LoadStroke(const std::string& path, Stroke& stroke) {
  std::string text, why;
  const std::string where = "stroke file \"" + path + "\": ";
  Json j;
  // Parsing runs only after a successful read, so `why` tells of the step that failed.
  if (!ink::Resources::ReadFile(path, text, &why) || !ink::ParseJson(text, j, why)) return where + why;
  return ReadStroke(j, where, stroke);
}

void StrokePlayer::BeforeFrame(double sinceStart) {
  if (done()) return;
  // Only the press waits for the clock. The 1e-9 keeps rounding in the time from delaying it a
  // frame.
  if (next_ == 0 && sinceStart + 1e-9 < stroke_.start) return;
  ink::Camera* cam = ink::Camera::main();
  // next_ stays put without a camera, so the same point is tried again next frame.
  if (!cam) return;
  // The release has no point of its own and reuses the last. With 3 points, next_ 0 presses, 1 and
  // 2 move, 3 releases at the third point, and 4 makes done() true.
  const size_t i = next_ < stroke_.points.size() ? next_ : stroke_.points.size() - 1;
  const ink::Vec3 screen = cam->WorldToScreenPoint(ink::Vec3(stroke_.points[i]));
  const ink::PointerPhase phase = next_ == 0                       ? ink::PointerPhase::Down
                                  : next_ < stroke_.points.size() ? ink::PointerPhase::Move
                                                                   : ink::PointerPhase::Up;
  ink::Input::InjectPointer(phase, screen.xy());
  ++next_;
}

}  // namespace app
