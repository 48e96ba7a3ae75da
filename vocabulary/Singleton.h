// A generic lazily created singleton base: `class Foo : public Singleton<Foo>`.
// Instance finds the scene's one T or creates it; once any T is destroyed no instance
// is handed out again. Each Singleton<X> has its own statics.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

// The type's full name as the runtime prints it ("Foo", "ns::Bar").
inline std::string TypeFullName(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

template <class T>
class Singleton : public ink::Component {
 public:
  static T* Instance() {
    const std::string typeName = TypeFullName(typeid(T));
    if (applicationIsQuitting) {
      ink::Log::Warning("[Singleton] Instance '" + typeName +
                        "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance) return _instance.get();

    auto& engine = ink::Engine::Current();
    auto found = engine.template FindObjectsOfType<T>();
    if (!found.empty()) _instance = found.front();
    if (found.size() >= 2) {
      ink::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
          "Reopening the scene might fix it.");
      return _instance.get();
    }
    if (!_instance) {
      ink::GameObject* g = engine.CreateObject("(singleton) " + typeName);
      _instance = g->AddComponent<T>();
      engine.KeepAcrossLoads(g);
      ink::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                     g->name + "' was created with KeepAcrossLoads.");
    } else {
      ink::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject()->name);
    }
    return _instance.get();
  }

  static void Log(const std::string& message) { ink::Log::Info(message); }

  // Derived classes that override OnDestroy call this one too.
  void OnDestroy() override { applicationIsQuitting = true; }

 private:
  static inline ink::Ref<T> _instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};
