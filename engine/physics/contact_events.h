// Contact bookkeeping: Box2D reports touches per fixture pair; the game hears them per
// collider pair. Enters and exits are queued and delivered outside the world step.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ink {
class Collider2D;
}

namespace ink::physics {

struct ContactEvent {
  bool enter = true;
  bool trigger = false;
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  Vec2 point;
  Vec2 relativeVelocity;  // b's velocity minus a's at `point`
};

// Counts touching fixture contacts per collider pair. An enter is queued when a pair
// starts touching; an exit when its last fixture contact ends in a step. A count that
// drops to zero outside a step (shapes rebuilt, a body switched or disabled) is only
// settled after the next step, so a rebuilt collider that still touches reports
// nothing new (unless it changed between trigger and solid: the old kind exits and
// the new one enters).
class ContactLedger {
 public:
  void Touch(Collider2D* a, Collider2D* b, bool trigger, Vec2 point, Vec2 relativeVelocity);
  void Untouch(Collider2D* a, Collider2D* b, bool inStep);
  // After a step: pairs that went quiet outside it and did not touch again exit now.
  void SettleQuietPairs();
  std::vector<ContactEvent> TakeEvents();

 private:
  struct Key {
    ObjectId lo = 0, hi = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<ObjectId>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
  };
  struct Pair {
    int count = 0;
    bool trigger = false;
    Ref<Collider2D> a, b;
  };
  static Key KeyOf(const Collider2D* a, const Collider2D* b);
  void Exit(const Pair& p);

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Key> quiet_;
  std::vector<ContactEvent> events_;
};

// Delivers queued enters and exits: OnCollisionEnter2D / Exit2D or OnTriggerEnter2D /
// Exit2D to every enabled component of each side's collider object, and of its
// body's object when that is another one. A side whose object was destroyed gets
// nothing; an event whose collider is gone is dropped.
void DeliverContactEvents(const std::vector<ContactEvent>& events);

}  // namespace ink::physics
