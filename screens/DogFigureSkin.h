// The dog figure of the home, loading and result screens wears the skin the player has
// chosen in the shop: each time it is shown, its parts drawn from "Art/Ui/Dog/Skin0/..."
// take the same part of the chosen skin's folder ("Art/Ui/Dog/Skin3/...").
#pragma once

#include "engine/core/component_type.h"

class DogFigureSkin : public ink::Component {
  INK_COMPONENT(DogFigureSkin)

 public:
  void OnEnable() override;
};
