// A control that runs its click event when the pointer is pressed and released over it.
//
// Looks: while pressed, with the pointer still over it, its target graphic is tinted
// `pressedColor`; while not interactable `disabledColor`; otherwise `normalColor`
// (multiplied over the graphic's own colour, which stays the game's). A button that is
// not interactable takes no press and lets the pointer through to what lies under it,
// unless it has an `onRefused` event: then a tap on it runs that instead, so the control
// can say why it does nothing.
#pragma once

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/ui/click_event.h"
#include "engine/ui/pointer_events.h"

namespace ink {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  INK_COMPONENT(Button)

 public:
  bool interactable = true;
  // The graphic that shows the looks; empty means the Graphic on this object.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  ClickEvent onClick;
  ClickEvent onRefused;  // a tap while not interactable

  // Whether a tap while not interactable has something to answer with.
  bool refuses() const { return !onRefused.bindings.empty(); }

  // Runs the click event as a tap would: only while interactable, active and enabled.
  // True when it ran.
  bool Click();
  bool isPressed() const { return pressed_; }
  Graphic* graphic() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyLook();
  bool pressed_ = false;
};

}  // namespace ink
