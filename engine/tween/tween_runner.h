// The engine service that owns and advances every tween of an engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"

namespace ink {

using TweenId = std::uint64_t;

enum class LoopType {
  Restart,      // every run goes from the start to the end again
  Yoyo,         // every other run goes back from the end to the start
  Incremental,  // every run goes on from where the last one ended, by the same change
};

enum class TweenState {
  Waiting,   // made, its delay not yet over, its start value not yet read
  Playing,   // writing its value every frame
  Complete,  // reached its end (or was killed with completing); completion called
  Killed,    // ended without completing, or its target was destroyed
};

struct Tween {
  TweenId id = 0;
  ObjectId target = 0;  // 0: belongs to no object
  ObjectId targetOwner = 0;  // the object whose component the target is, else 0
  std::unique_ptr<TweenValue> value;
  TweenState state = TweenState::Waiting;
  float duration = 0;  // seconds of one run
  float delay = 0;     // seconds before the first run
  Ease ease = Ease::Unset;
  std::optional<float> easeParam;  // overshoot, amplitude or flashes; the family's default when empty
  int loops = 1;                   // runs; -1 endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  std::function<void()> onComplete;
  double waited = 0;   // seconds of the delay spent
  double elapsed = 0;  // seconds played since the delay ended
  std::int64_t madeOnFrame = 0;
};

class TweenRunner final : public EngineService {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // A new tween of `duration` seconds with the default easing. It first advances in the
  // frame after the one it was made in, so a tween made in frame f with duration d
  // reaches its end in the first frame whose time is at least d after frame f's.
  Tween& Add(Object* target, float duration, std::unique_ptr<TweenValue> value);
  // The live tween with this id (waiting or playing), or null.
  Tween* Find(TweenId id);

  // Moves every tween on by `dt` seconds; called by the Tweens phase hook each frame.
  void Advance(float dt);

  // Ends a tween; with `complete` it first jumps to its end value and runs its completion.
  void Kill(TweenId id, bool complete);
  // Ends every tween of `target` (for an object, also those of its components); answers
  // how many.
  int KillTarget(const Object* target, bool complete);
  void KillAll();  // without completing

  int Count() const;
  int CountFor(const Object* target) const;

  // `seconds` when it is a finite time of at least 0; otherwise 0, with a warning.
  static float CheckedSeconds(float seconds, const char* what);

  void SetDefaultEase(Ease ease);
  Ease defaultEase() const { return defaultEase_; }

 private:
  class BusyScope;
  void Step(Tween& t, double dt);
  void Start(Tween& t);
  void WriteAt(Tween& t, int run, float progress);
  void Finish(Tween& t);  // writes the final value and completes
  void Complete(Tween& t);
  bool TargetGone(const Tween& t) const;
  static bool BelongsTo(const Tween& t, const Object* target);
  float Eased(const Tween& t, float progress) const;

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::vector<std::unique_ptr<Tween>> tweens_;  // ascending ids
  Ease defaultEase_ = Ease::OutQuad;
  int busy_ = 0;  // nesting of passes and kills under way
};

}  // namespace ink
