// Asks the player before a step that cannot be undone: a question, what is lost, a
// button that goes ahead and one that keeps things as they are (as does a tap on the
// dimmed background or the back key).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component_type.h"
#include "engine/ui/pointer_events.h"

namespace ink {
class Text;
}

class ConfirmPopup : public ink::Component, public ink::IPointerClickHandler {
  INK_COMPONENT(ConfirmPopup)

 public:
  ink::Ref<ink::GameObject> content;  // the box, popped in
  ink::Ref<ink::Text> titleTxt;
  ink::Ref<ink::Text> messageTxt;
  ink::Ref<ink::Text> yesTxt;  // the label of the control that goes ahead

  // Shows the question; `onYes` runs once the player goes ahead, after the popup closes.
  void Ask(const std::string& title, const std::string& message, const std::string& yes, std::function<void()> onYes);
  void YesClick();
  void NoClick();
  void OnPointerClick(const ink::PointerEventData& event) override;

 private:
  void Close();
  std::function<void()> onYes_;
};
