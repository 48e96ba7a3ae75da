#include "vocabulary/EventDispatcher.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"

INK_REGISTER(EventDispatcher)
void EventDispatcher::Reflect(ink::TypeBuilder<EventDispatcher>&) {}

ink::Ref<EventDispatcher> EventDispatcher::mInstance;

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
  if (!mInstance) {
    // The component's creation call claims the instance.
    ink::Engine::Current().CreateObject("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
  }
  return mInstance.get();
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(mInstance); }

void EventDispatcher::Awake() {
  if (!ClaimInstance(mInstance, this, InstanceLifetime::WithScene)) ink::Destroy(gameObject());
}

void EventDispatcher::OnDestroy() {
  if (mInstance.get() != this) return;
  ClearAllListener();
  mInstance.reset();
}

void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
  mListeners[eventID].push_back(callback);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = mListeners.find(eventID);
  if (it == mListeners.end()) {
    ink::Log::Info("No listeners for this event : " + EventIDName(eventID) + "-->");
    return;
  }
  if (it->second.empty()) {
    ink::Log::Info("PostEvent " + EventIDName(eventID) + ", but no listener remain, Remove this key");
    mListeners.erase(it);
    return;
  }
  // A callback may register or remove listeners; call the entry as it stood.
  auto callbacks = it->second;
  for (auto& cb : callbacks) cb(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = mListeners.find(eventID);
  if (it == mListeners.end()) return;
  auto& list = it->second;
  auto last = std::find(list.rbegin(), list.rend(), callback);
  if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::ClearAllListener() { mListeners.clear(); }

Connection EventDispatcher::Subscribe(EventID eventID, EventCallback::Fn fn) {
  EventCallback callback(std::move(fn));
  if (!callback) return {};
  RegisterListener(eventID, callback);
  ink::Ref<EventDispatcher> bus(this);
  return Connection([bus, eventID, callback] {
    if (auto* b = bus.get()) b->RemoveListener(eventID, callback);
  });
}
