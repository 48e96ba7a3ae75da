// The claim-on-creation rule of the long-lived managers: the first component created
// becomes the class's Instance and its object survives scene loads; later ones leave
// Instance alone.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"

// Marks the root of `g`'s hierarchy to survive scene loads (only roots can be kept).
inline void KeepAcrossLoads(ink::GameObject* g) {
  if (!g) return;
  while (g->parentObject()) g = g->parentObject();
  ink::Engine::Current().KeepAcrossLoads(g);
}

// True when `self` became the instance.
template <class T>
bool ClaimInstance(ink::Ref<T>& instance, T* self) {
  if (instance) return false;
  instance = self;
  KeepAcrossLoads(self->gameObject());
  return true;
}
