/*
 * Runs a snapshot of two lists, scene bindings first and code listeners second, while the
 * FieldTraits functions load, save and copy the bindings alone.
 */
#include "engine/ui/click_event.h"

#include "engine/core/reflect.h"

namespace ink {

ClickEvent::ClickEvent() = default;
ClickEvent::ClickEvent(const ClickEvent& other) = default;
ClickEvent& ClickEvent::operator=(const ClickEvent& other) = default;
ClickEvent::~ClickEvent() = default;

void ClickEvent::AddListener(std::function<void()> listener) {
  // Invoking an empty std::function throws std::bad_function_call, so one is dropped here.
  if (listener) listeners_.push_back(std::move(listener));
}

void ClickEvent::Invoke() const {
  // Copies: a handler may change either list (or destroy the control) while running.
  std::vector<Binding> bound = bindings;
  std::vector<std::function<void()>> listeners = listeners_;
  for (const Binding& b : bound) b.Invoke();
  for (const auto& l : listeners) l();
}

void FieldTraits<ClickEvent>::Load(ClickEvent& v, const Json& j, LoadContext& ctx) {
  FieldTraits<std::vector<Binding>>::Load(v.bindings, j, ctx);
}

Json FieldTraits<ClickEvent>::Save(const ClickEvent& v) { return FieldTraits<std::vector<Binding>>::Save(v.bindings); }

// Listeners already on `d` stay and those of `s` are left behind, whereas the copy constructor and
// assignment copy both lists.
void FieldTraits<ClickEvent>::Copy(ClickEvent& d, const ClickEvent& s, const CloneMap& m) {
  FieldTraits<std::vector<Binding>>::Copy(d.bindings, s.bindings, m);
}

}  // namespace ink
