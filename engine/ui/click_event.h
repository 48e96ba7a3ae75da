// What a control does when clicked: methods bound by name in the scene data (kept in
// templates and copies) and listeners added by code at run time (not copied).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component_type.h"

namespace ink {

struct Binding;  // engine/core/reflect.h, for code that reads or adds bindings

class ClickEvent {
 public:
  // Out of line, where a binding is a complete type.
  ClickEvent();
  ClickEvent(const ClickEvent& other);
  ClickEvent& operator=(const ClickEvent& other);
  ~ClickEvent();

  std::vector<Binding> bindings;

  void AddListener(std::function<void()> listener);
  // Drops the run-time listeners; the scene's bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  // Calls every binding, then every listener, in the order they were added. A listener
  // may add or remove listeners; the change applies from the next call.
  void Invoke() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

// In JSON: a list of bindings, [{"target": "Navigator", "method": "PlayClick"}, ...].
template <>
struct FieldTraits<ClickEvent> {
  static void Load(ClickEvent& v, const Json& j, LoadContext& ctx);
  static Json Save(const ClickEvent& v);
  static void Copy(ClickEvent& d, const ClickEvent& s, const CloneMap& m);
};

}  // namespace ink
