// Authoring helper: links each level placed under this object to its hint drawing.
// Nothing in the game calls it.
#pragma once

#include "engine/core/component_type.h"

class TestAnimPlayer : public ink::Component {
  INK_COMPONENT(TestAnimPlayer)

 public:
  // Every grandchild named "Hint" becomes the hint of the level controller on its parent.
  void Test();
};
