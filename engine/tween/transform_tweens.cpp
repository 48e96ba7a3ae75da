/*
 * Builds the ready-made move, scale and rotate tweens for a Transform. Each public function picks
 * a getter and setter of Transform as member pointers and passes them to one of three builders:
 * one axis, a whole vector or an angle. The builders wrap the pair in lambdas and register the
 * tween with the runner under the transform's game object, so the tween ends with that object.
 * Callers get back a handle holding just the id.
 */
#include <memory>

#include "engine/tween/tween.h"

namespace ink {
namespace {

// Turns the short way (Fast) or through the whole difference.
class RotationValue final : public PropertyValue<float> {
 public:
  RotationValue(std::function<float()> getter, std::function<void(float)> setter, float end,
                RotateMode mode)
      : PropertyValue<float>(std::move(getter), std::move(setter), end), mode_(mode) {}

 protected:
  // The two modes differ only in the change they return. From 350 to 10 degrees, Fast turns by +20
  // and the other mode by -340; from 0 to 360, Fast does not turn at all, while the other makes a
  // full turn.
  float ChangeFor(float start, float finish) const override {
    return mode_ == RotateMode::Fast ? math::DeltaAngle(start, finish) : finish - start;
  }

 private:
  RotateMode mode_;
};

// The x (axis 0) or y (axis 1) of a Vec3 property; the other axes are read afresh at
// every write, so tweens of different axes of the same property run side by side.
TweenHandle AxisTween(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                      int axis, float end, float duration) {
  // The lambdas capture by copy, and naming the reference t inside them would copy the Transform
  // itself. The pointer makes them act on the original.
  Transform* tr = &t;
  return Tweens::To(
      t.gameObject(), std::function<float()>([=] { Vec3 v = (tr->*get)(); return axis == 0 ? v.x : v.y; }),
      std::function<void(float)>([=](float f) {
        // The setter takes a whole Vec3, so the current one is read, one component replaced and
        // the result written back. An axis other than 0 means y.
        Vec3 v = (tr->*get)();
        (axis == 0 ? v.x : v.y) = f;
        (tr->*set)(v);
      }),
      end, duration);
}

// Writes all three components on every step, unlike AxisTween. If it overlaps an axis tween on the
// same property, the one made later wins the shared component, because the runner steps tweens in
// the order they were added.
TweenHandle VectorTween(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                        Vec3 end, float duration) {
  Transform* tr = &t;
  return Tweens::To(t.gameObject(), std::function<Vec3()>([=] { return (tr->*get)(); }),
                    std::function<void(Vec3)>([=](Vec3 v) { (tr->*set)(v); }), end, duration);
}

TweenHandle RotationTween(Transform& t, float (Transform::*get)() const, void (Transform::*set)(float),
                          float end, float duration, RotateMode mode) {
  Transform* tr = &t;
  // Goes to the runner directly because Tweens::To would create a plain PropertyValue, without the
  // ChangeFor override that honours the mode.
  auto value = std::make_unique<RotationValue>([=] { return (tr->*get)(); },
                                               [=](float v) { (tr->*set)(v); }, end, mode);
  return TweenHandle(Tweens::Runner().Add(t.gameObject(), duration, std::move(value)).id);
}

}  // namespace

TweenHandle DOMove(Transform& t, Vec3 end, float duration) {
  return VectorTween(t, &Transform::position, &Transform::SetPosition, end, duration);
}
TweenHandle DOMoveX(Transform& t, float x, float duration) {
  return AxisTween(t, &Transform::position, &Transform::SetPosition, 0, x, duration);
}
TweenHandle DOMoveY(Transform& t, float y, float duration) {
  return AxisTween(t, &Transform::position, &Transform::SetPosition, 1, y, duration);
}
TweenHandle DOLocalMove(Transform& t, Vec3 end, float duration) {
  return VectorTween(t, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}
TweenHandle DOLocalMoveX(Transform& t, float x, float duration) {
  return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, x, duration);
}
TweenHandle DOLocalMoveY(Transform& t, float y, float duration) {
  return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, y, duration);
}
TweenHandle DOScale(Transform& t, Vec3 end, float duration) {
  return VectorTween(t, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}
TweenHandle DOScale(Transform& t, float end, float duration) {
  // A single tween drives all three axes, so one handle controls the whole scale.
  return DOScale(t, Vec3(end, end, end), duration);
}
TweenHandle DOScaleX(Transform& t, float x, float duration) {
  return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 0, x, duration);
}
TweenHandle DOScaleY(Transform& t, float y, float duration) {
  return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 1, y, duration);
}
TweenHandle DORotate(Transform& t, float zDegrees, float duration, RotateMode mode) {
  return RotationTween(t, &Transform::rotation, &Transform::SetRotation, zDegrees, duration, mode);
}
TweenHandle DOLocalRotate(Transform& t, float zDegrees, float duration, RotateMode mode) {
  return RotationTween(t, &Transform::localRotation, &Transform::SetLocalRotation, zDegrees, duration,
                       mode);
}

}  // namespace ink
