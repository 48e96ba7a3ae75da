// A stroke given in world units, drawn through the real pointer path: one point a
// frame, then the release.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace app {

struct Stroke {
  std::vector<ink::Vec2> points;
  double start = 0.5;  // seconds after the level loads
};

// Reads {"points": [[x, y], ...], "start": seconds} ("start" optional). The reason,
// prefixed with `where`, when it is not a stroke.
std::optional<std::string> ReadStroke(const nlohmann::json& j, const std::string& where, Stroke& stroke);
// The same from a file.
std::optional<std::string> LoadStroke(const std::string& path, Stroke& stroke);

// Feeds the stroke to the pointer through the main camera.
class StrokePlayer {
 public:
  explicit StrokePlayer(const Stroke& stroke) : stroke_(stroke) {}
  // Called before each frame with the time since the stroke's clock began.
  void BeforeFrame(double sinceStart);
  // The release has been sent.
  bool done() const { return stroke_.points.empty() || next_ > stroke_.points.size(); }

 private:
  const Stroke& stroke_;
  size_t next_ = 0;  // the point to send next; size() means "release"
};

}  // namespace app
