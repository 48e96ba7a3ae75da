#include "hazards/MotionCues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/render/line_renderer.h"
#include "hazards/BlackHoleController.h"
#include "hazards/FanController.h"
#include "hazards/MoveFollowTargetX.h"
#include "hazards/Shuttle.h"
#include "hazards/SpiderController.h"
#include "hazards/StrokeReleasedBody.h"
#include "hazards/Teleport.h"

INK_REGISTER(MotionCues)

void MotionCues::Reflect(ink::TypeBuilder<MotionCues>& t) { ReflectRenderer(t); }

namespace {

using ink::Vec2;
namespace Tess = ink::Tessellate;

// A soft pencil grey-blue: reads on the pale sky and on the ground, and stays behind.
constexpr ink::Color kInk{0.14f, 0.2f, 0.32f, 0.42f};
constexpr float kFeather = Tess::kFeather;
constexpr float kDotRadius = 0.045f;
constexpr float kDotGap = 0.2f;
constexpr float kMarkWidth = 0.06f;
constexpr float kMarkHalf = 0.16f;      // half the length of an end bar
constexpr float kArrowSize = 0.14f;
constexpr float kChaseStopShort = 0.45f;  // the run ends before the target's art
constexpr float kRestProbe = 0.08f;       // how far under a held body its support may be
// Wind: three lanes of dashes that rise from the fan in the direction it blows.
constexpr float kWindStart = 0.45f;
constexpr float kWindLength = 3.0f;
constexpr float kWindSpeed = 1.2f;  // units a second
constexpr float kWindDash = 0.4f;
constexpr float kWindLane = 0.22f;
constexpr float kWindWidth = 0.05f;
// A black hole's pull: two dashed rings closing in on it.
constexpr float kPullOuter = 1.3f;
constexpr float kPullInner = 0.4f;
constexpr float kPullRate = 0.45f;  // rings a second

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
float Frac(float v) { return v - std::floor(v); }

void Segment(ink::Mesh& m, Vec2 a, Vec2 b, float width, ink::Color c) {
  Tess::Stroke(m, std::vector<Vec2>{a, b}, width, c, false, kFeather);
}

// Dots every kDotGap along the path, from its start.
void Dots(ink::Mesh& m, const std::vector<Vec2>& path) {
  Tess::Ellipse(m, path.front(), {kDotRadius, kDotRadius}, kInk, kFeather);
  float walked = 0, next = kDotGap;
  for (size_t i = 1; i < path.size(); ++i) {
    const Vec2 a = path[i - 1], b = path[i];
    const float len = ink::Distance(a, b);
    if (len <= 0) continue;
    for (; next <= walked + len; next += kDotGap)
      Tess::Ellipse(m, a + (b - a) * ((next - walked) / len), {kDotRadius, kDotRadius}, kInk, kFeather);
    walked += len;
  }
}

void EndBar(ink::Mesh& m, Vec2 at, Vec2 direction) {
  const Vec2 side = Perp(direction) * kMarkHalf;
  Segment(m, at - side, at + side, kMarkWidth, kInk);
}

void Arrowhead(ink::Mesh& m, Vec2 tip, Vec2 direction) {
  const Vec2 back = direction * kArrowSize, side = Perp(direction) * kArrowSize;
  Tess::Stroke(m, std::vector<Vec2>{tip - back + side, tip, tip - back - side}, kMarkWidth, kInk, false, kFeather);
}

// A dashed outline of `box`: where a moving part will stand at the far end of its trip.
void DashedBox(ink::Mesh& m, const ink::Bounds2& box) {
  constexpr float kDash = 0.14f, kGap = 0.1f;
  const Vec2 corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % 4];
    const float len = ink::Distance(a, b);
    if (len <= 0) continue;
    for (float s = 0; s < len; s += kDash + kGap)
      Segment(m, a + (b - a) * (s / len), a + (b - a) * (std::min(s + kDash, len) / len), kMarkWidth * 0.6f, kInk);
  }
}

bool IsCue(const ink::Renderer* r) { return dynamic_cast<const MotionCues*>(r) != nullptr; }
bool IsLine(const ink::Renderer* r) { return dynamic_cast<const ink::LineRenderer*>(r) != nullptr; }

// What `g` shows: the box of its pictures (not its lines, nor a portal's exit that rides
// along as its child), or a small box at its place.
ink::Bounds2 Footprint(const ink::GameObject& g) {
  std::vector<const ink::GameObject*> exits;
  for (const Teleport* t : g.GetComponentsInChildren<Teleport>()) exits.push_back(t->endPos.get());
  ink::Bounds2 box;
  for (const ink::Renderer* r : g.GetComponentsInChildren<ink::Renderer>()) {
    if (!r->isVisible() || IsLine(r) || IsCue(r)) continue;
    if (std::any_of(exits.begin(), exits.end(),
                    [r](const ink::GameObject* e) { return e && r->gameObject()->IsWithin(e); }))
      continue;
    const ink::Bounds2 b = r->WorldBounds();
    if (b.empty) continue;
    box.Encapsulate(b.min);
    box.Encapsulate(b.max);
  }
  if (box.empty) {
    const Vec2 p = g.transform.position().xy();
    box.Encapsulate(p - Vec2{0.2f, 0.2f});
    box.Encapsulate(p + Vec2{0.2f, 0.2f});
  }
  return box;
}

ink::Bounds2 Shifted(ink::Bounds2 b, Vec2 by) {
  b.min = b.min + by;
  b.max = b.max + by;
  return b;
}

// A trip between two ends: dotted, both ends barred, the far end's stand outlined and an
// arrow showing which way the first leg goes.
void Track(ink::Mesh& m, const ink::GameObject& mover, Vec2 nearEnd, Vec2 farEnd) {
  const Vec2 here = mover.transform.position().xy();
  if (ink::Distance(nearEnd, farEnd) < 0.05f && ink::Distance(here, farEnd) < 0.05f) return;
  const Vec2 from = ink::Distance(here, farEnd) > ink::Distance(nearEnd, farEnd) ? here : nearEnd;
  const Vec2 dir = (farEnd - from).Normalized();
  Dots(m, {from, farEnd});
  EndBar(m, nearEnd, dir);
  EndBar(m, farEnd, dir);
  Arrowhead(m, farEnd - dir * 0.3f, dir);
  DashedBox(m, Shifted(Footprint(mover), farEnd - here));
}

// A quarter-height arc from `a` to `b`, bulging upwards, as points.
std::vector<Vec2> Arc(Vec2 a, Vec2 b) {
  Vec2 bulge = Perp(b - a) * 0.25f;
  if (bulge.y < 0) bulge = bulge * -1.0f;
  const Vec2 control = (a + b) * 0.5f + bulge;
  std::vector<Vec2> points;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    points.push_back(a * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + b * (t * t));
  }
  return points;
}

}  // namespace

MotionCues::MotionCues() {
  // First of the layer between the backdrop and the level: behind every object.
  sortingLayerName = "Default";
  sortingOrder = -1000;
}

void MotionCues::Start() {
  still_.Clear();
  winds_.clear();
  holes_.clear();
  AddTracks(*gameObject());
  AddFalls(*gameObject());
}

void MotionCues::AddTracks(const ink::GameObject& level) {
  for (const Shuttle* s : level.GetComponentsInChildren<Shuttle>())
    Track(still_, *s->gameObject(), s->NearEnd(), s->FarEnd());
  for (const SpiderController* s : level.GetComponentsInChildren<SpiderController>()) {
    const Vec2 here = s->transform().position().xy();
    Track(still_, *s->gameObject(), here, {here.x, s->oldPosY - SpiderController::kDrop});
  }
  for (const MoveFollowTargetX* c : level.GetComponentsInChildren<MoveFollowTargetX>()) {
    const ink::GameObject* target = c->target.get();
    if (!target) continue;
    const Vec2 from = c->transform().position().xy(), to = target->transform.position().xy();
    const float len = ink::Distance(from, to) - kChaseStopShort;
    if (len <= kDotGap) continue;
    const Vec2 dir = (to - from).Normalized();
    Dots(still_, {from, from + dir * len});
    for (float s = 0.8f; s < len; s += 1.2f) Arrowhead(still_, from + dir * s, dir);
  }
  for (const Teleport* t : level.GetComponentsInChildren<Teleport>()) {
    const ink::GameObject* exit = t->endPos.get();
    if (!exit) continue;
    const std::vector<Vec2> arc = Arc(t->transform().position().xy(), exit->transform.position().xy());
    Dots(still_, arc);
    Arrowhead(still_, arc.back(), (arc.back() - arc[arc.size() - 2]).Normalized());
  }
  for (const FanController* f : level.GetComponentsInChildren<FanController>())
    if (f->force.LengthSquared() > 0) winds_.push_back({f->transform().position().xy(), f->force.Normalized()});
  for (const BlackHoleController* h : level.GetComponentsInChildren<BlackHoleController>())
    holes_.push_back(h->transform().position().xy());
}

void MotionCues::AddFalls(const ink::GameObject& level) {
  const std::vector<ink::Renderer*> pictures = level.GetComponentsInChildren<ink::Renderer>();
  for (const StrokeReleasedBody* body : level.GetComponentsInChildren<StrokeReleasedBody>()) {
    const ink::GameObject* held = body->gameObject();
    const ink::Bounds2 box = Footprint(*held);
    // It rests when something drawn stands right under its bottom edge.
    bool rests = false;
    for (float along : {0.25f, 0.5f, 0.75f}) {
      const Vec2 probe{box.min.x + (box.max.x - box.min.x) * along, box.min.y - kRestProbe};
      for (const ink::Renderer* r : pictures) {
        if (!r->isVisible() || IsLine(r) || IsCue(r) || r->sortingLayerName == "Background") continue;
        if (r->gameObject()->IsWithin(held)) continue;
        if (r->WorldBounds().Contains(probe)) rests = true;
      }
    }
    if (rests) continue;
    const Vec2 below{box.center().x, box.min.y};
    Arrowhead(still_, below - Vec2{0, 0.22f}, {0, -1});
    Arrowhead(still_, below - Vec2{0, 0.42f}, {0, -1});
  }
}

void MotionCues::BuildMoving(float seconds) {
  moving_.Clear();
  for (const Wind& w : winds_) {
    const Vec2 side = Perp(w.direction);
    for (int lane = -1; lane <= 1; ++lane)
      for (int dash = 0; dash < 3; ++dash) {
        const float s = Frac(seconds * kWindSpeed / kWindLength + static_cast<float>(dash) / 3.0f +
                             static_cast<float>(lane) * 0.17f) *
                        kWindLength;
        ink::Color c = kInk;
        c.a *= 0.8f * std::sin(std::numbers::pi_v<float> * s / kWindLength);
        const Vec2 start = w.origin + w.direction * (kWindStart + s) + side * (kWindLane * static_cast<float>(lane));
        Segment(moving_, start, start + w.direction * std::min(kWindDash, kWindLength - s), kWindWidth, c);
      }
  }
  for (Vec2 hole : holes_)
    for (int ring = 0; ring < 2; ++ring) {
      const float f = Frac(seconds * kPullRate + static_cast<float>(ring) * 0.5f);
      const float radius = kPullOuter - (kPullOuter - kPullInner) * f;
      ink::Color c = kInk;
      c.a *= std::sin(std::numbers::pi_v<float> * f);
      // Twelve short arcs that turn as they close in: a swirl, not a target.
      for (int i = 0; i < 12; ++i) {
        const float a0 = static_cast<float>(i) * 30.0f + f * 60.0f;
        std::vector<Vec2> arc;
        for (int k = 0; k <= 3; ++k) arc.push_back(hole + ink::Rotate({radius, 0}, a0 + static_cast<float>(k) * 6.0f));
        Tess::Stroke(moving_, arc, kWindWidth, c, false, kFeather);
      }
    }
}

void MotionCues::Draw(ink::RenderContext& context) {
  if (!still_.empty()) context.DrawMesh(still_, {});
  if (winds_.empty() && holes_.empty()) return;
  BuildMoving(static_cast<float>(ink::Time::time()));
  context.DrawMesh(moving_, {});
}

ink::Bounds2 MotionCues::WorldBounds() const {
  ink::Bounds2 box = still_.bounds();
  for (const Wind& w : winds_) {
    box.Encapsulate(w.origin);
    box.Encapsulate(w.origin + w.direction * (kWindStart + kWindLength));
  }
  for (Vec2 hole : holes_) {
    box.Encapsulate(hole - Vec2{kPullOuter, kPullOuter});
    box.Encapsulate(hole + Vec2{kPullOuter, kPullOuter});
  }
  return box.empty ? Renderer::WorldBounds() : box;
}
