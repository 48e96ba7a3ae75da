// What a tween animates: a value read once when the tween starts and written every frame.
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/math.h"

namespace ink {

class TweenValue {
 public:
  virtual ~TweenValue() = default;
  // Reads the start value when the tween starts playing (after its delay). With
  // `relative` the end given is an offset from the start.
  virtual void Capture(bool relative) = 0;
  // Writes the value at `loops` whole runs past the start plus `eased` of one more run
  // (`loops` is 0 except for incremental loops). eased 0 and 1 write the start and end
  // exactly.
  virtual void Apply(int loops, float eased) = 0;
};

// The value types a generic tween interpolates.
template <class V>
concept Tweenable = std::same_as<V, float> || std::same_as<V, Vec2> || std::same_as<V, Vec3> ||
                    std::same_as<V, Color>;

namespace tweenmath {
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, float s) { return a * s; }
inline Vec2 Mul(Vec2 a, float s) { return a * s; }
inline Vec3 Mul(Vec3 a, float s) { return a * s; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tweenmath

// A property reached through a getter and a setter, from its start to `end`.
template <Tweenable V>
class PropertyValue : public TweenValue {
 public:
  PropertyValue(std::function<V()> getter, std::function<void(V)> setter, V end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void Capture(bool relative) override {
    start_ = getter_();
    finish_ = relative ? tweenmath::Add(start_, end_) : end_;
    change_ = relative ? end_ : ChangeFor(start_, finish_);
  }

  void Apply(int loops, float eased) override {
    if (loops == 0 && eased == 0.0f) return setter_(start_);
    if (loops == 0 && eased == 1.0f) return setter_(finish_);
    setter_(tweenmath::Add(start_, tweenmath::Mul(change_, static_cast<float>(loops) + eased)));
  }

 protected:
  // The change a run makes; rotations override it to pick their way round.
  virtual V ChangeFor(V start, V finish) const { return tweenmath::Sub(finish, start); }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
  V end_;
  V start_{};
  V finish_{};
  V change_{};
};

}  // namespace ink
