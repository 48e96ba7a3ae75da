// The "ouch" label of the lose panel: a second after the panel shows it drops in from
// above, bounces, and blinks before it stays.
#pragma once

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

class OuchTextAnimation : public ink::Component {
  INK_COMPONENT(OuchTextAnimation)

 public:
  ink::Ref<ink::GameObject> ouchObj;  // a UI object with an image, placed by its anchored position

  void OnEnable() override;

 private:
  ink::Routine IE_Drop();
};
