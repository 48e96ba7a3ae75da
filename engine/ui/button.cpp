/*
 * Turns pointer callbacks into a click and keeps one tint on the target graphic. Pointer handlers
 * only change pressed_ and then call ApplyLook, which works out the tint from interactable,
 * pressed_ and what the event service reports. LateUpdate repeats that, so a pointer dragged off
 * or back on is noticed without an event of its own.
 */
#include "engine/ui/button.h"

#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event_service.h"

namespace ink {

INK_REGISTER(Button)

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onClick", &Button::onClick)
      .Field("onRefused", &Button::onRefused);
}

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A handler may destroy this button, so no member is read after this call.
  onClick.Invoke();
  return true;
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!interactable) return;
  pressed_ = true;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

// A disabled component or inactive object falls through to Click, which turns it away, so neither
// event runs for it.
void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable && isActiveAndEnabled()) return onRefused.Invoke();
  Click();
}

void Button::Awake() { Engine::Current().Service<UIEventService>(); }

void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = graphic()) g->SetStateTint(normalColor);
}

// Every frame, so a change of `interactable` shows before the frame is drawn.
void Button::LateUpdate() { ApplyLook(); }

void Button::ApplyLook() {
  // Drops the press for good: turning interactable back on while the pointer is still held does
  // not bring the pressed look back.
  if (!interactable) pressed_ = false;
  Graphic* g = graphic();
  if (!g) return;
  // Pressed shows only while a release would still click: dragged off, it looks normal.
  auto* events = Engine::Current().FindService<UIEventService>();
  bool showPressed = pressed_ && events && events->pressed() == gameObject() && events->pointerOverPress();
  g->SetStateTint(!interactable ? disabledColor : showPressed ? pressedColor : normalColor);
}

}  // namespace ink
