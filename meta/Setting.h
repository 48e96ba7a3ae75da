// The settings panel. For now only the way to the rating popup.
#pragma once

#include "engine/core/reflect.h"

class Setting : public ink::Component {
  INK_COMPONENT(Setting)

 public:
  ink::Ref<ink::GameObject> RatePopup;
  ink::Ref<ink::GameObject> RateButton;

  // Opens the rating popup and hides the settings panel.
  void ShowRatePopup();
};
