// The dog figure of the home, loading and result screens wears the skin the player has
// chosen in the shop: each time it is shown, its parts drawn from a skin's part folder
// ("Art/Ui/Dog/Skin0/Head") take the same part of the worn skin's (DogSkins).
#pragma once

#include "engine/core/component_type.h"

class DogFigureSkin : public ink::Component {
  INK_COMPONENT(DogFigureSkin)

 public:
  void OnEnable() override;
};
