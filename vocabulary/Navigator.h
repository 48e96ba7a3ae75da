// What the game below the screens may ask of the screen navigator. UINavigation, on
// the top floor, is the one implementation and becomes Instance when it claims the
// game scene.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

class Navigator : public ink::Component {
 public:
  static ink::Ref<Navigator> Instance;

  // True when `input` (world units) is clear of every in-game button.
  virtual bool IsOverButton(ink::Vec3 input) const = 0;
};
