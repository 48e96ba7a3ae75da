// The one way a long-lived component becomes its class's Instance: the first one created
// claims it, later ones leave it alone (and usually remove themselves). Managers placed
// in the scene survive scene loads; the bus, created on first use, lives with its scene.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

// Marks the root of `g`'s hierarchy to survive scene loads (only roots can be kept).
inline void KeepAcrossLoads(ink::GameObject* g) {
  if (!g) return;
  while (g->parentObject()) g = g->parentObject();
  ink::Engine::Current().KeepAcrossLoads(g);
}

enum class InstanceLifetime { AcrossLoads, WithScene };

namespace instance_detail {
// Each Instance slot ever claimed: called, it empties the slot and returns what puts
// the old holder back.
using PutAside = std::function<std::function<void()>()>;
inline std::vector<PutAside>& Slots() {
  static std::vector<PutAside> slots;
  return slots;
}
template <class T>
void Remember(ink::Ref<T>& instance) {
  static std::set<const void*> known;
  if (!known.insert(&instance).second) return;
  Slots().push_back([&instance] {
    T* held = instance.get();
    instance.reset();
    return std::function<void()>([&instance, held] { instance = held; });
  });
}
}  // namespace instance_detail

// True when `self` became the instance.
template <class T>
bool ClaimInstance(ink::Ref<T>& instance, T* self, InstanceLifetime lifetime = InstanceLifetime::AcrossLoads) {
  if (instance) return false;
  instance_detail::Remember(instance);
  instance = self;
  if (lifetime == InstanceLifetime::AcrossLoads) KeepAcrossLoads(self->gameObject());
  return true;
}

// The instance of a class is also the instance of an interface it implements
// (GameManager is the PlaySession).
template <class I, class T>
void ShareInstance(ink::Ref<I>& interfaceInstance, T* self) {
  instance_detail::Remember(interfaceInstance);
  interfaceInstance = self;
}

// While it lives, every Instance reads empty, so a throwaway game played in an engine
// of its own inside a running one (the editor proving a level) has managers of its own;
// the running game's come back when it goes. Their objects must outlive it.
class InstancesAside {
 public:
  InstancesAside() {
    for (auto& putAside : instance_detail::Slots()) restore_.push_back(putAside());
  }
  ~InstancesAside() {
    for (auto& put : restore_) put();
  }
  InstancesAside(const InstancesAside&) = delete;
  InstancesAside& operator=(const InstancesAside&) = delete;

 private:
  std::vector<std::function<void()>> restore_;
};
