// Ticks on the ink bar where the stars go. The bar runs down to where drawing stops,
// while the stars count the ink against the level's own, shorter limit; the ticks show
// the player how far along the bar each star lasts. It sits on the bar's fill, the
// ticks its children.
#pragma once

#include <vector>

#include "engine/core/component_type.h"

class InkBarMarks : public ink::Component {
  INK_COMPONENT(InkBarMarks)

 public:
  // From the full end: the tick where the third star goes, then the second.
  std::vector<ink::Ref<ink::GameObject>> ticks;

  // Places tick i where `starInk[i]` of ink has been drawn on a bar that empties at
  // `barInk`; a tick with no place on the bar is hidden.
  void Place(const std::vector<float>& starInk, float barInk);
};
