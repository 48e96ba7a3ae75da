/*
 * Keeps one live bus and delivers posted events to its listeners synchronously, inside PostEvent.
 * Awake claims the shared instance and OnDestroy gives it up, so a later Instance call can create
 * a fresh bus with an empty table. Subscribe builds on RegisterListener and RemoveListener, tying
 * a registration to a Connection.
 */
#include "vocabulary/EventDispatcher.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"

INK_REGISTER(EventDispatcher)
void EventDispatcher::Reflect(ink::TypeBuilder<EventDispatcher>&) {}

ink::Ref<EventDispatcher> EventDispatcher::instance_;

std::string EventIDName(EventID id) {
  switch (id) {
    case EventID::None: return "None";
    case EventID::OnDrawComplete: return "OnDrawComplete";
    case EventID::FreezePlayer: return "FreezePlayer";
    case EventID::StartDraw: return "StartDraw";
    case EventID::LevelEnded: return "LevelEnded";
    case EventID::CoinsChanged: return "CoinsChanged";
    case EventID::SkinChanged: return "SkinChanged";
    case EventID::ActionRefused: return "ActionRefused";
  }
  return std::to_string(static_cast<std::int32_t>(id));
}

EventDispatcher* EventDispatcher::Instance() {
  if (!instance_) {
    // The component's creation call claims the instance.
    ink::Engine::Current().CreateObject("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
  }
  return instance_.get();
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(instance_); }

void EventDispatcher::Awake() {
  // WithScene leaves the bus unmarked for scene loads; a surplus bus takes its whole object with
  // it.
  if (!ClaimInstance(instance_, this, InstanceLifetime::WithScene)) ink::Destroy(gameObject());
}

void EventDispatcher::OnDestroy() {
  // A surplus bus also ends up here and must not clear the instance held by the real one.
  if (instance_.get() != this) return;
  ClearAllListener();
  instance_.reset();
}

void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
  listeners_[eventID].push_back(callback);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = listeners_.find(eventID);
  if (it == listeners_.end()) {
    ink::Log::Info("No listeners for this event : " + EventIDName(eventID) + "-->");
    return;
  }
  // RemoveListener can leave an empty entry behind; the next post of that event drops it.
  if (it->second.empty()) {
    ink::Log::Info("PostEvent " + EventIDName(eventID) + ", but no listener remain, Remove this key");
    listeners_.erase(it);
    return;
  }
  // A callback may register or remove listeners; call the entry as it stood.
  auto callbacks = it->second;
  // A callback removed by an earlier one during this post is therefore still called once more.
  for (auto& cb : callbacks) cb(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = listeners_.find(eventID);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  auto last = std::find(list.rbegin(), list.rend(), callback);
  // A reverse iterator's base() lies one element further on, hence the next. With A, B, A,
  // removing A erases index 2 and leaves A, B.
  if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::ClearAllListener() { listeners_.clear(); }

Connection EventDispatcher::Subscribe(EventID eventID, EventCallback::Fn fn) {
  EventCallback callback(std::move(fn));
  // An empty function registers nothing and yields an unconnected Connection.
  if (!callback) return {};
  RegisterListener(eventID, callback);
  ink::Ref<EventDispatcher> bus(this);
  // The captured copy shares the registered callback's identity, so RemoveListener finds it. If
  // the bus went first, get() is null and nothing happens.
  return Connection([bus, eventID, callback] {
    if (auto* b = bus.get()) b->RemoveListener(eventID, callback);
  });
}
