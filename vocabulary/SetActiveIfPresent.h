// Scene links may be empty (a template without that panel, an object already gone):
// switching one on or off then does nothing.
#pragma once

#include "engine/core/object.h"

inline void SetActiveIfPresent(const ink::Ref<ink::GameObject>& g, bool active) {
  if (auto* o = g.get()) o->SetActive(active);
}
