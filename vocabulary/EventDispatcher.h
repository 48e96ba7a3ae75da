// The event bus: a table from EventID to the callbacks registered for it. It creates
// itself on first use; a second bus component removes its own object.
#pragma once

#include <any>
#include <map>
#include <vector>

#include "vocabulary/EventCallback.h"
#include "vocabulary/EventID.h"
#include "vocabulary/Signal.h"
#include "engine/core/component_type.h"

class EventDispatcher : public ink::Component {
  INK_COMPONENT(EventDispatcher)

 public:
  // The live bus, created (object "Singleton - EventDispatcher") when there is none.
  static EventDispatcher* Instance();
  static bool HasInstance();

  // Appends `callback` to the entry of `eventID` (made empty when missing).
  void RegisterListener(EventID eventID, const EventCallback& callback);
  // Calls the entry's callbacks in registration order; logs and drops empty entries.
  void PostEvent(EventID eventID, const std::any& param = {});
  // Removes the last registration of `callback`; the entry stays, maybe empty.
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void ClearAllListener();
  // Registers `fn` for as long as the returned connection lives (and the bus does).
  [[nodiscard]] Connection Subscribe(EventID eventID, EventCallback::Fn fn);

  void Awake() override;
  void OnDestroy() override;

 private:
  static ink::Ref<EventDispatcher> instance_;
  std::map<EventID, std::vector<EventCallback>> listeners_;
};
