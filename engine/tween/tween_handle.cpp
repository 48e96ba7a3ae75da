/*
 * Carries out handle calls by looking the tween up by id each time, and forwards the Tweens
 * functions to the current engine's runner. Get is the gate: it returns null without an engine, a
 * runner or a live tween, and the setters then do nothing but return the handle for chaining.
 */
#include <cmath>

#include "engine/tween/tween.h"

namespace ink {

Tween* TweenHandle::Get() const {
  if (id_ == 0 || !Engine::HasCurrent()) return nullptr;
  TweenRunner* runner = Engine::Current().FindService<TweenRunner>();
  return runner ? runner->Find(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tween* t = Get()) {
    // Unset is resolved now, so a later change of default does not reach this tween.
    t->ease = ease == Ease::Unset ? Tweens::DefaultEase() : ease;
    t->easeParam.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float param) {
  // Clears any earlier parameter first, so one that is not finite leaves the curve on its family
  // default.
  SetEase(ease);
  if (Tween* t = Get(); t && std::isfinite(param)) t->easeParam = param;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (Tween* t = Get()) {
    t->loops = count < 0 ? -1 : count;
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  Tween* t = Get();
  // The runner reads the delay only while the tween waits.
  if (t && t->state == TweenState::Waiting) t->delay = TweenRunner::CheckedSeconds(seconds, "delay");
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (Tween* t = Get()) t->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  // Capture takes this flag once, at the start.
  if (Tween* t = Get(); t && t->state == TweenState::Waiting) t->relative = relative;
  return *this;
}

void TweenHandle::Kill(bool complete) {
  // Get comes first because Runner needs a current engine.
  if (Get()) Tweens::Runner().Kill(id_, complete);
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

bool TweenHandle::IsPlaying() const {
  Tween* t = Get();
  return t && t->state == TweenState::Playing;
}

namespace Tweens {
TweenRunner& Runner() { return Engine::Current().Service<TweenRunner>(); }
void KillAll() { Runner().KillAll(); }
int Count() { return Runner().Count(); }
int CountFor(const Object* target) { return Runner().CountFor(target); }
void SetDefaultEase(Ease ease) { Runner().SetDefaultEase(ease); }
Ease DefaultEase() { return Runner().defaultEase(); }
}  // namespace Tweens

int DOKill(Object* target, bool complete) { return Tweens::Runner().KillTarget(target, complete); }
int DOKill(Transform& transform, bool complete) { return DOKill(transform.gameObject(), complete); }

}  // namespace ink
