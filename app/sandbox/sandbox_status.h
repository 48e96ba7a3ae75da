// Writes what has happened in the sandbox into the Text on its object.
#pragma once

#include "engine/core/object.h"
#include "engine/core/component_type.h"

namespace app {

class SandboxPen;
class SandboxFlashZone;
class SandboxSpawner;

class SandboxStatus : public ink::Component {
  INK_COMPONENT(SandboxStatus)

 public:
  ink::Ref<SandboxPen> pen;
  ink::Ref<SandboxFlashZone> zone;
  ink::Ref<SandboxSpawner> spawner;

  void Update() override;
};

}  // namespace app
