// A hazard whose blast is under way hits what it touches: the dog and the bees ask this
// of whatever they collide with, without knowing which hazard it is.
#pragma once

#include "vocabulary/Tag.h"
#include "engine/core/object.h"

class Explosive {
 public:
  virtual ~Explosive() = default;
  virtual bool IsExploding() const = 0;
};

// True when `g` is a bomb whose blast is under way.
inline bool IsExploding(const ink::GameObject* g) {
  if (!g || !g->CompareTag(Tag::BOMB)) return false;
  const Explosive* e = g->GetComponent<Explosive>();
  return e && e->IsExploding();
}
