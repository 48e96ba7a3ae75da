#include "engine/ui/click_event.h"

#include "engine/core/reflect.h"

namespace ink {

void ClickEvent::AddListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void ClickEvent::Invoke() const {
  // Copies: a handler may change either list (or destroy the control) while running.
  std::vector<Binding> bound = bindings;
  std::vector<std::function<void()>> listeners = listeners_;
  for (const Binding& b : bound) b.Invoke();
  for (const auto& l : listeners) l();
}

}  // namespace ink
