// A one-shot effect that removes its own object 3 seconds after it appears.
#pragma once

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

class AutoReleaseFX : public ink::Component {
  INK_COMPONENT(AutoReleaseFX)

 public:
  static constexpr float kLifetime = 3.0f;  // seconds

  void Awake() override;

 private:
  ink::Routine IE_Release();
};
