// A star slot (on the result screen, on a level button) holds its lit star as its
// first child.
#pragma once

#include "engine/core/object.h"

inline ink::GameObject* LitStar(ink::GameObject* slot) {
  return slot && slot->transform.childCount() > 0 ? slot->transform.GetChild(0)->gameObject() : nullptr;
}
