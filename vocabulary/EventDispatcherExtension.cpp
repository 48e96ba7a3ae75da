/*
 * Passes each call to the current bus. The component is not recorded, so its end removes no
 * registration: a listener must call RemoveListener itself, with a copy of the same EventCallback.
 */
#include "vocabulary/EventDispatcherExtension.h"

#include "vocabulary/EventDispatcher.h"

void EventDispatcherExtension::RegisterListener(const ink::Component*, EventID eventID,
                                                const EventCallback& callback) {
  EventDispatcher::Instance()->RegisterListener(eventID, callback);
}

void EventDispatcherExtension::PostEvent(const ink::Component*, EventID eventID,
                                         const std::any& param) {
  EventDispatcher::Instance()->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(const ink::Component*, EventID eventID) {
  // The braces make an empty std::any, so a listener must not cast it to a value unchecked.
  EventDispatcher::Instance()->PostEvent(eventID, {});
}

void EventDispatcherExtension::RemoveListener(const ink::Component*, EventID eventID,
                                              const EventCallback& callback) {
  EventDispatcher::Instance()->RemoveListener(eventID, callback);
}
