// The home screen's play control breathes whenever home shows: it swells and its icon
// shakes, it dims and shrinks, its icon shakes again, then a pause. The button's
// own image is tinted, so its colour should come from its picture.
#pragma once

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

class PlayButtonAnimation : public ink::Component {
  INK_COMPONENT(PlayButtonAnimation)

 public:
  void OnEnable() override;

 private:
  ink::Routine IE_Breathe();
  void ShakeIcon(float duration, float strength, int vibrato);
  void Tint(float brightness);
};
