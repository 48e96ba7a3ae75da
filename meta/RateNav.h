// The rating popup: five stars; five open the game's store page and hide the rate
// button for good, fewer show a thank-you text. Once a star has been tapped it closes by
// its close control, which appears then, or by a tap on its background.
#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "engine/ui/pointer_events.h"

class RateNav : public ink::Component, public ink::IPointerClickHandler {
  INK_COMPONENT(RateNav)

 public:
  std::vector<ink::Ref<ink::GameObject>> starLst;  // five, in order, each with an Image
  ink::Ref<ink::GameObject> content;               // the popup's box
  ink::Ref<ink::GameObject> thanksText;
  ink::Ref<ink::GameObject> closeButton;  // hidden until a star is tapped
  bool canExit = false;

  // `index` 0..4: the star tapped.
  void RateClick(int index);
  void OnPointerClick(const ink::PointerEventData& event) override;
  void Exit();

  void OnEnable() override;
};
