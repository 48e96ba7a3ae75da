// How the meta screens' boxes open: from a smaller size, a little past their own, then
// settling.
#pragma once

#include "engine/core/object.h"
#include "engine/tween/tween.h"

inline void PopIn(ink::GameObject& box, float from, float overshoot, float growSeconds, float settleSeconds) {
  ink::DOKill(&box);
  ink::Transform* t = &box.transform;
  t->SetLocalScale({from, from, from});
  ink::DOScale(*t, overshoot, growSeconds).OnComplete([t, settleSeconds] { ink::DOScale(*t, 1.0f, settleSeconds); });
}
