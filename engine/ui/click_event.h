// What a control does when clicked: methods bound by name in the scene data (kept in
// templates and copies) and listeners added by code at run time (not copied).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/reflect.h"

namespace ink {

class ClickEvent {
 public:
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
  static void Load(ClickEvent& v, const Json& j, LoadContext& ctx) {
    FieldTraits<std::vector<Binding>>::Load(v.bindings, j, ctx);
  }
  static Json Save(const ClickEvent& v) { return FieldTraits<std::vector<Binding>>::Save(v.bindings); }
  static void Copy(ClickEvent& d, const ClickEvent& s, const CloneMap& m) {
    FieldTraits<std::vector<Binding>>::Copy(d.bindings, s.bindings, m);
  }
};

}  // namespace ink
