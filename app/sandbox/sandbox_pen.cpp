/*
 * Turns a pointer drag into a physics body. Update drives one stroke at a time: a press runs
 * Begin, holding runs Extend, and release runs Finish, which either builds the body or hands over
 * to Abandon. The renderer in line_ marks a stroke in progress, and points_ mirrors its positions
 * in world space until Finish makes them local.
 */
#include "app/sandbox/sandbox_pen.h"

#include <algorithm>
#include <optional>

#include "app/sandbox/sandbox_pointer.h"
#include "app/sandbox/sandbox_stroke_outline.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui_event_service.h"

namespace app {

INK_REGISTER(SandboxPen)

void SandboxPen::Reflect(ink::TypeBuilder<SandboxPen>& t) {
  t.Field("lineWidth", &SandboxPen::lineWidth)
      .Field("lineColor", &SandboxPen::lineColor)
      .Field("minPointDistance", &SandboxPen::minPointDistance)
      .Field("maxPoints", &SandboxPen::maxPoints)
      .Field("minLength", &SandboxPen::minLength)
      .Field("massPerLength", &SandboxPen::massPerLength)
      .Field("bodyLayer", &SandboxPen::bodyLayer)
      .Field("sortingLayerName", &SandboxPen::sortingLayerName);
}

void SandboxPen::Update() {
  std::optional<ink::Vec2> world = PointerWorldPosition();
  if (!world) return;
  // The UI check applies to the press only, so a stroke begun on the scene may continue across a
  // button.
  if (ink::Input::GetMouseButtonDown(0) && !line_ && !ink::UI::IsPointerOverUI()) Begin(*world);
  if (!line_) return;
  if (ink::Input::GetMouseButton(0)) Extend(*world);
  if (ink::Input::GetMouseButtonUp(0)) Finish();
}

void SandboxPen::Begin(ink::Vec2 world) {
  ink::GameObject* g = ink::GameObject::Create("DrawnLine");
  auto* line = g->AddComponent<ink::LineRenderer>();
  line->startWidth = line->endWidth = lineWidth;
  line->startColor = line->endColor = lineColor;
  line->sortingLayerName = sortingLayerName;
  line_ = line;
  points_.assign(1, world);
  line->SetPositions({ink::Vec3(world)});
}

void SandboxPen::Extend(ink::Vec2 world) {
  // At the limit the stroke stays open and release still finishes it. The floor of 2 leaves room
  // for a segment even if maxPoints is set lower.
  if (static_cast<int>(points_.size()) >= std::max(maxPoints, 2)) return;
  if (ink::Distance(points_.back(), world) < minPointDistance) return;
  points_.push_back(world);
  ink::LineRenderer* line = line_.get();
  line->SetPositionCount(static_cast<int>(points_.size()));
  line->SetPosition(static_cast<int>(points_.size()) - 1, ink::Vec3(world));
}

void SandboxPen::Finish() {
  ink::LineRenderer* line = line_.get();
  const float length = StrokeLength(points_);
  // A click without a drag has one point and length 0, so it ends here.
  if (length < minLength) {
    Abandon();
    return;
  }
  // The body sits at the stroke's middle so it turns about its own centre as it falls.
  ink::Vec2 middle{};
  // The mean of the recorded points: x values 0, 1 and 2 give 1, and local x values -1, 0 and 1.
  for (ink::Vec2 p : points_) middle += p;
  middle = middle / static_cast<float>(points_.size());
  std::vector<ink::Vec2> local;
  std::vector<ink::Vec3> drawn;
  for (ink::Vec2 p : points_) {
    local.push_back(p - middle);
    drawn.emplace_back(p - middle);
  }

  ink::GameObject* g = line->gameObject();
  g->transform.SetPosition(ink::Vec3(middle));
  if (int layer = ink::Layers::NameToLayer(bodyLayer); layer >= 0) g->layer = layer;
  // Local positions and local space go together: the line then follows the body's transform, while
  // world points here would be shifted by the middle a second time.
  line->useWorldSpace = false;
  line->SetPositions(drawn);

  auto* body = g->AddComponent<ink::Rigidbody2D>();
  body->mass = std::max(0.05f, length * massPerLength);
  g->AddComponent<ink::PolygonCollider2D>()->SetPoints(StrokeOutline(local, lineWidth * 0.5f));

  // Letting go of the line without destroying its object leaves the body in the scene and frees
  // the pen for the next press.
  line_.reset();
  points_.clear();
  ++bodiesMade_;
}

void SandboxPen::Abandon() {
  if (ink::LineRenderer* line = line_.get()) ink::Destroy(line->gameObject());
  line_.reset();
  points_.clear();
}

}  // namespace app
