// The sandbox's pen: dragging the pointer draws a line, and lifting it turns the line
// into a falling body whose polygon collider follows the drawn band.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/component_type.h"

namespace ink {
class LineRenderer;
}

namespace app {

class SandboxPen : public ink::Component {
  INK_COMPONENT(SandboxPen)

 public:
  float lineWidth = 0.16f;                   // world units
  ink::Color lineColor{0.2f, 0.2f, 0.3f, 1};
  float minPointDistance = 0.1f;             // pointer moves shorter than this add no point
  int maxPoints = 240;                       // a longer drag stops growing the line
  float minLength = 0.25f;                   // shorter strokes are dropped on release
  float massPerLength = 0.4f;                // kg per world unit of line
  std::string bodyLayer = "Drawing";
  std::string sortingLayerName = "Drawing";

  // Lines that became bodies so far.
  int bodiesMade() const { return bodiesMade_; }

  void Update() override;

 private:
  void Begin(ink::Vec2 world);
  void Extend(ink::Vec2 world);
  void Finish();
  void Abandon();

  ink::Ref<ink::LineRenderer> line_;
  std::vector<ink::Vec2> points_;  // world
  int bodiesMade_ = 0;
};

}  // namespace app
