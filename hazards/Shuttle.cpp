/*
 * Awake records the near end and subscribes to stroke completion, which starts Loop. Loop chains
 * two linear tweens through their completion callbacks, and MoveX and MoveY differ only in the
 * axis they pass.
 */
#include "hazards/Shuttle.h"

#include "engine/core/reflect.h"
#include "engine/tween/tween.h"

INK_REGISTER(MoveX)
INK_REGISTER(MoveY)

void MoveX::Reflect(ink::TypeBuilder<MoveX>& t) { ReflectShuttle(t); }
void MoveY::Reflect(ink::TypeBuilder<MoveY>& t) { ReflectShuttle(t); }

float Shuttle::Coordinate() const {
  const ink::Vec3 p = transform().position();
  return axis_ == Axis::X ? p.x : p.y;
}

// With axis X, endValue 4 and position (1, 2), this gives (4, 2).
ink::Vec2 Shuttle::FarEnd() const {
  const ink::Vec2 p = transform().position().xy();
  return axis_ == Axis::X ? ink::Vec2{endValue, p.y} : ink::Vec2{p.x, endValue};
}

ink::Vec2 Shuttle::NearEnd() const {
  const ink::Vec2 p = transform().position().xy();
  return axis_ == Axis::X ? ink::Vec2{startPoint, p.y} : ink::Vec2{p.x, startPoint};
}

void Shuttle::Awake() {
  startPoint = Coordinate();
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](Shuttle& s) { s.Loop(); });
}

void Shuttle::MoveTo(float value, std::function<void(Shuttle&)> then) {
  // The callback holds a Ref, not a bare pointer, so a tween that finishes after the component is
  // gone does nothing.
  ink::Ref<Shuttle> self = this;
  auto tween = axis_ == Axis::X ? ink::DOMoveX(transform(), value, time) : ink::DOMoveY(transform(), value, time);
  tween.SetEase(ink::Ease::Linear).OnComplete([self, then] {
    if (Shuttle* s = self.get()) then(*s);
  });
}

void Shuttle::Loop() {
  MoveTo(endValue, [](Shuttle& s) {
    s.MoveTo(s.startPoint, [](Shuttle& back) {
      // Tested after the return leg, so clearing loop mid-trip still brings the platform back to
      // startPoint.
      if (back.loop) back.Loop();
    });
  });
}
