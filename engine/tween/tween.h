// Tweens: values that move from where they are to an end value over a duration, with an
// easing curve, loops, a delay and a completion callback.
//
// Every tween belongs to a target object. Killing by target (DOKill) ends all of them
// (killing an object also ends the tweens that target its components);
// once the target is destroyed its tweens end silently, without writing their value or
// calling their completion. Tweens advance by the frame time once per frame, after the
// routines resume, and read their start value when they start (after any delay). A
// tween made in frame f with duration d reaches its end value, exactly, in the first
// frame whose time is at least d after frame f's; it never overshoots into another frame.
//
// Completion callbacks may kill any tween (their own included) and start new ones.
//
// Adding a tween for another room's type takes one generic call; the getter and setter
// may hold raw pointers into the target, since they are never called once it is gone:
//
//   TweenHandle DOFade(Image& image, float alpha, float duration) {
//     Image* img = &image;
//     return Tweens::To(img, [img] { return img->color.a; },
//                       [img](float a) { img->color.a = a; }, alpha, duration);
//   }
//
// and DOShake does the same for a shaken Vec3 (an anchored position widened to z 0).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_value.h"

namespace ink {

enum class RotateMode {
  Fast,           // the shortest way round to the end angle
  FastBeyond360,  // the whole difference, full turns included (0 to 360 is one turn)
};

// Names a tween by id: safe to keep and call after the tween has ended (calls do
// nothing then). Options set after the tween has started apply from then on, except
// SetDelay and SetRelative, which only a tween that has not started yet takes.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}
  TweenId id() const { return id_; }

  TweenHandle& SetEase(Ease ease);  // Unset: the runner's default
  // `param`: the Back overshoot, the Elastic amplitude or the number of flashes.
  TweenHandle& SetEase(Ease ease, float param);
  // `count` runs of the duration each, -1 (or any negative) endless; 0 and 1 both mean
  // one run. A tween of duration 0 ends on its first frame whatever its loops.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(std::function<void()> fn);  // runs once, after the last run
  TweenHandle& SetRelative(bool relative = true);     // the end is an offset from the start
  void Kill(bool complete = false);
  bool IsActive() const;   // neither complete nor killed
  bool IsPlaying() const;  // active and past its delay

 private:
  Tween* Get() const;
  TweenId id_ = 0;
};

namespace Tweens {
// The current engine's runner.
TweenRunner& Runner();

// A tween of any interpolated value (float, Vec2, Vec3, Color) reached through a
// getter and a setter. `target` may be null for a tween that belongs to no object.
template <Tweenable V>
TweenHandle To(Object* target, std::function<V()> getter, std::function<void(V)> setter, V end,
               float duration) {
  auto value = std::make_unique<PropertyValue<V>>(std::move(getter), std::move(setter), end);
  return TweenHandle(Runner().Add(target, duration, std::move(value)).id);
}
// Lambdas do not deduce V; these spell it out for them.
inline TweenHandle To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                      float end, float duration) {
  return To<float>(target, std::move(getter), std::move(setter), end, duration);
}
inline TweenHandle To(Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                      Vec2 end, float duration) {
  return To<Vec2>(target, std::move(getter), std::move(setter), end, duration);
}
inline TweenHandle To(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                      Vec3 end, float duration) {
  return To<Vec3>(target, std::move(getter), std::move(setter), end, duration);
}
inline TweenHandle To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                      Color end, float duration) {
  return To<Color>(target, std::move(getter), std::move(setter), end, duration);
}

void KillAll();  // every tween, none completing
int Count();     // live tweens (waiting or playing)
int CountFor(const Object* target);
void SetDefaultEase(Ease ease);  // for tweens made from now on; initially OutQuad
Ease DefaultEase();
}  // namespace Tweens

// Ends every tween of `target`, and for an object those of its components too; with
// `complete` each first jumps to its end value and runs its completion. Answers how many
// ended.
int DOKill(Object* target, bool complete = false);
int DOKill(Transform& transform, bool complete = false);  // the transform's object

// ----- transform shortcuts; the target is the transform's object -----
TweenHandle DOMove(Transform& t, Vec3 end, float duration);  // world position
TweenHandle DOMoveX(Transform& t, float x, float duration);
TweenHandle DOMoveY(Transform& t, float y, float duration);
TweenHandle DOLocalMove(Transform& t, Vec3 end, float duration);
TweenHandle DOLocalMoveX(Transform& t, float x, float duration);
TweenHandle DOLocalMoveY(Transform& t, float y, float duration);
TweenHandle DOScale(Transform& t, Vec3 end, float duration);  // local scale
TweenHandle DOScale(Transform& t, float end, float duration);  // every axis
TweenHandle DOScaleX(Transform& t, float x, float duration);
TweenHandle DOScaleY(Transform& t, float y, float duration);
// Z rotation in degrees, world or local.
TweenHandle DORotate(Transform& t, float zDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& t, float zDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);

// A shake: the value jumps between random offsets around its start, about `vibrato`
// times a second, and lands back on the start when the tween ends. Each offset stays
// within `strength` per axis; successive offsets point to roughly opposite sides, the
// direction turning 180 degrees plus or minus up to `randomness` degrees (0 to 180).
// `fadeOut` shrinks the offsets steadily towards the end; `snapping` rounds the value
// to whole units. Eased linearly unless SetEase says otherwise; the random offsets are
// drawn from the tween's id, so a replayed run shakes the same way.
TweenHandle DOShake(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                    float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
// Shakes the local position; a float strength shakes x and y only.
TweenHandle DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);

}  // namespace ink
