// The game's overlays: the coin-reward claim popup, the add-coins popup, the new-skin
// popup and the no-internet dialog. For now they only start hidden.
#pragma once

#include "engine/core/reflect.h"

class PopupManager : public ink::Component {
  INK_COMPONENT(PopupManager)

 public:
  ink::Ref<ink::GameObject> content1;  // claim popup
  ink::Ref<ink::GameObject> content2;  // add-coins popup
  ink::Ref<ink::GameObject> content3;  // new-skin popup

  void Awake() override;
};
