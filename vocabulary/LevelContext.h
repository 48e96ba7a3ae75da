// What a level's own objects (the dogs, the hives, the hazards, the pen) may ask of the
// level they belong to. LevelController, on the level's root above them, is the one
// implementation; the objects' `lvController` references hold this type, so they never
// include the game flow.
#pragma once

#include <limits>
#include <vector>

#include "vocabulary/Signal.h"
#include "engine/core/object.h"

// The x range, in world units, between the inner faces of a level's side borders.
struct SideLimits {
  float left = -std::numeric_limits<float>::infinity();
  float right = std::numeric_limits<float>::infinity();
};

class LevelContext : public ink::Component {
 public:
  Signal<> OnDrawComplete;     // run once the level's stroke has become a body
  bool IsSpiderHit = false;     // a spider reached a dog; the others stay where they are

  // The level's dogs that still exist.
  virtual std::vector<ink::GameObject*> Dogs() const = 0;
  // An explosion at `hitObj`, which is deactivated; the level is lost 0.5 s later.
  virtual void HitFX(ink::GameObject* hitObj) = 0;
  // A bomb set off by an enemy: every dog explodes, every bee goes, the hives stop.
  virtual void DesTroyAll() = 0;
  // Where a stroke may lie across: unbounded when the level has no borders.
  virtual SideLimits DrawableSpan() const = 0;
};

// Connects `fn`, called with `owner` while it lives, to `level`'s stroke; nothing
// without a level. The owner keeps the connection, which goes with it.
template <class T, class Fn>
[[nodiscard]] Connection WhenStrokeDone(LevelContext* level, T* owner, Fn fn) {
  if (!level) return {};
  ink::Ref<T> self = owner;
  return level->OnDrawComplete.Connect([self, fn] {
    if (T* o = self.get()) fn(*o);
  });
}
