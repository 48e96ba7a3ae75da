/*
 * Turns a refusal into an ActionRefused event on the bus.
 */
#include "vocabulary/Refusal.h"

#include "engine/ui/ui_event_service.h"
#include "vocabulary/EventDispatcher.h"

void Refuse(const std::string& message, ink::GameObject* control) {
  if (!control) control = ink::UI::LastClicked();
  // The initializer omits shake, which stays true.
  EventDispatcher::Instance()->PostEvent(EventID::ActionRefused, Refusal{ink::Ref<ink::GameObject>(control), message});
}
