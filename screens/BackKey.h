// Escape (and a phone's back key, which the input reports as Escape) goes back one
// step. The scene lists the screens from the topmost down, each with what going back
// from it does; the first one showing gets the step. A screen listed with no method
// keeps the key to itself (a dialog that must be answered); with none showing (home)
// the key does nothing. While a screen change holds the navigator's lock, or an ad
// covers the screen, the key is ignored, as a tap would be.
#pragma once

#include <vector>

#include "engine/core/component_type.h"

namespace ink {
struct Binding;  // engine/core/reflect.h
}

class BackKey : public ink::Component {
  INK_COMPONENT(BackKey)

 public:
  // Out of line, where a binding is a complete type.
  BackKey();
  ~BackKey() override;

  std::vector<ink::Ref<ink::GameObject>> screens;  // topmost first
  std::vector<ink::Binding> backs;                 // backs[i]: going back from screens[i]

  // Goes back one step from what is showing; false when nothing took the key.
  bool Back();

  void Update() override;
};
