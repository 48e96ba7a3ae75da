// Drops a copy of `prefab` from above the view each time DropBox runs (the sandbox's
// button is bound to it by name).
#pragma once

#include "engine/core/object.h"
#include "engine/core/component_type.h"

namespace app {

class SandboxSpawner : public ink::Component {
  INK_COMPONENT(SandboxSpawner)

 public:
  ink::Ref<ink::GameObject> prefab;
  float dropHeight = 5.0f;  // world y the copy starts at
  float spreadX = 2.4f;     // copies land within this distance of x 0

  int dropped() const { return dropped_; }
  void DropBox();

 private:
  int dropped_ = 0;
};

}  // namespace app
