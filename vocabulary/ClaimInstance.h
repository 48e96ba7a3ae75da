// The one way a long-lived component becomes its class's Instance: the first one created
// claims it, later ones leave it alone (and usually remove themselves). Managers placed
// in the scene survive scene loads; the bus, created on first use, lives with its scene.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"

// Marks the root of `g`'s hierarchy to survive scene loads (only roots can be kept).
inline void KeepAcrossLoads(ink::GameObject* g) {
  if (!g) return;
  while (g->parentObject()) g = g->parentObject();
  ink::Engine::Current().KeepAcrossLoads(g);
}

enum class InstanceLifetime { AcrossLoads, WithScene };

// True when `self` became the instance.
template <class T>
bool ClaimInstance(ink::Ref<T>& instance, T* self, InstanceLifetime lifetime = InstanceLifetime::AcrossLoads) {
  if (instance) return false;
  instance = self;
  if (lifetime == InstanceLifetime::AcrossLoads) KeepAcrossLoads(self->gameObject());
  return true;
}
