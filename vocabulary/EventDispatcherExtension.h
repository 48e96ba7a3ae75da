// Shortcuts any component can call on itself; each forwards to EventDispatcher::Instance()
// (creating the bus when there is none). The component argument is not used otherwise.
#pragma once

#include <any>

#include "vocabulary/EventCallback.h"
#include "vocabulary/EventID.h"

namespace ink {
class Component;
}

struct EventDispatcherExtension {
  static void RegisterListener(const ink::Component* listener, EventID eventID,
                               const EventCallback& callback);
  static void PostEvent(const ink::Component* listener, EventID eventID, const std::any& param);
  static void PostEvent(const ink::Component* sender, EventID eventID);
  static void RemoveListener(const ink::Component* listener, EventID eventID,
                             const EventCallback& callback);
};
