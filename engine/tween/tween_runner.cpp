#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace ink {
namespace {

// Accumulated frame times land a hair off whole durations; this much is "on time".
constexpr double kTimeEpsilon = 1e-6;
// Run counter ceiling: an endless tween of a vanishing duration still counts in range.
constexpr double kMaxRun = 1 << 30;

TweenId NextId() {
  static TweenId next = 1;  // unique for the process, so an old handle never finds a new tween
  return next++;
}

bool Live(const Tween& t) {
  return t.state == TweenState::Waiting || t.state == TweenState::Playing;
}

}  // namespace

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::Tweens, 0, [this] { Advance(engine_.deltaTime()); });
}

TweenRunner::~TweenRunner() { engine_.RemoveHook(hook_); }

Tween& TweenRunner::Add(Object* target, float duration, std::unique_ptr<TweenValue> value) {
  auto t = std::make_unique<Tween>();
  t->id = NextId();
  t->target = target ? target->id() : 0;
  if (auto* c = dynamic_cast<Component*>(target); c && c->gameObject()) t->targetOwner = c->gameObject()->id();
  t->value = std::move(value);
  t->duration = CheckedSeconds(duration, "duration");
  t->ease = defaultEase_;
  t->madeOnFrame = engine_.frameCount();
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

Tween* TweenRunner::Find(TweenId id) {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const std::unique_ptr<Tween>& t, TweenId v) { return t->id < v; });
  if (it == tweens_.end() || (*it)->id != id || !Live(**it)) return nullptr;
  return it->get();
}

// Holds off compaction while a pass or a callback is under way, so no tween that a
// caller up the stack still refers to is freed; the outermost scope compacts.
class TweenRunner::BusyScope {
 public:
  explicit BusyScope(TweenRunner& r) : runner_(r) { ++runner_.busy_; }
  ~BusyScope() {
    if (--runner_.busy_ == 0)
      std::erase_if(runner_.tweens_, [](const std::unique_ptr<Tween>& t) { return !Live(*t); });
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TweenRunner& runner_;
};

void TweenRunner::Advance(float dt) {
  BusyScope busy(*this);
  // Tweens made by callbacks in this pass are appended and skipped (made this frame);
  // killed ones are only marked, so indexes stay valid throughout.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (!Live(t) || t.madeOnFrame >= engine_.frameCount()) continue;
    if (TargetGone(t)) {
      t.state = TweenState::Killed;
      continue;
    }
    Step(t, dt);
  }
}

void TweenRunner::Step(Tween& t, double dt) {
  if (t.state == TweenState::Waiting) {
    t.waited += dt;
    if (t.waited + kTimeEpsilon < t.delay) return;
    double beyondDelay = std::max(0.0, t.waited - t.delay);
    Start(t);
    dt = beyondDelay;
  }
  t.elapsed += dt;
  if (t.duration <= 0) return Finish(t);
  int run = static_cast<int>(std::min(std::floor((t.elapsed + kTimeEpsilon) / t.duration), kMaxRun));
  if (t.loops >= 0 && run >= std::max(t.loops, 1)) return Finish(t);
  float progress = static_cast<float>(std::clamp(t.elapsed / t.duration - run, 0.0, 1.0));
  WriteAt(t, run, progress);
}

void TweenRunner::Start(Tween& t) {
  t.state = TweenState::Playing;
  t.value->Capture(t.relative);
}

void TweenRunner::WriteAt(Tween& t, int run, float progress) {
  switch (t.loopType) {
    case LoopType::Restart:
      return t.value->Apply(0, Eased(t, progress));
    case LoopType::Yoyo:
      // A run back plays the curve backwards: end to start.
      return t.value->Apply(0, Eased(t, run % 2 == 0 ? progress : 1 - progress));
    case LoopType::Incremental:
      return t.value->Apply(run, Eased(t, progress));
  }
}

void TweenRunner::Finish(Tween& t) {
  // The last run ends at progress 1; an endless tween ends its current run.
  int lastRun = t.loops >= 0 ? std::max(t.loops, 1) - 1
                             : (t.duration > 0 ? static_cast<int>(std::min(t.elapsed / t.duration, kMaxRun)) : 0);
  WriteAt(t, lastRun, 1.0f);
  Complete(t);
}

void TweenRunner::Complete(Tween& t) {
  t.state = TweenState::Complete;
  // Moved out first: the callback may kill tweens, start new ones or end this one again.
  auto fn = std::move(t.onComplete);
  t.onComplete = nullptr;
  if (fn) fn();
}

bool TweenRunner::TargetGone(const Tween& t) const {
  return t.target != 0 && Object::Find(t.target) == nullptr;
}

bool TweenRunner::BelongsTo(const Tween& t, const Object* target) {
  return t.target == target->id() || t.targetOwner == target->id();
}

float TweenRunner::CheckedSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  char text[96];
  std::snprintf(text, sizeof text, "tween: a %s of %g s is no length of time; using 0", what, seconds);
  Log::Warning(text);
  return 0;
}

float TweenRunner::Eased(const Tween& t, float progress) const {
  Ease ease = t.ease == Ease::Unset ? defaultEase_ : t.ease;
  return t.easeParam ? Evaluate(ease, progress, *t.easeParam) : Evaluate(ease, progress);
}

void TweenRunner::Kill(TweenId id, bool complete) {
  Tween* t = Find(id);
  if (!t) return;
  BusyScope busy(*this);
  if (!complete || TargetGone(*t)) {
    t->state = TweenState::Killed;
  } else {
    if (t->state == TweenState::Waiting) Start(*t);
    Finish(*t);
  }
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  BusyScope busy(*this);
  std::vector<TweenId> ids;
  for (auto& t : tweens_)
    if (Live(*t) && BelongsTo(*t, target)) ids.push_back(t->id);
  // By id: completions may add or end tweens while we go.
  for (TweenId id : ids) Kill(id, complete);
  return static_cast<int>(ids.size());
}

void TweenRunner::KillAll() {
  BusyScope busy(*this);
  for (auto& t : tweens_)
    if (Live(*t)) t->state = TweenState::Killed;
}

int TweenRunner::Count() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const std::unique_ptr<Tween>& t) { return Live(*t); }));
}

int TweenRunner::CountFor(const Object* target) const {
  if (!target) return 0;
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
    return Live(*t) && BelongsTo(*t, target);
  }));
}

void TweenRunner::SetDefaultEase(Ease ease) {
  defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease;
}

}  // namespace ink
