// Routes the pointer to the interface: once a frame, right after input, it finds the
// topmost raycast target under the pointer and sends presses, releases and clicks to
// the handlers there (pointer_events.h). A click is a press and a release whose
// handlers are the same object.
//
// Raycast targets: Graphics with `raycastTarget` that are visible (enabled, active in
// the hierarchy) and whose rectangle holds the point; a Graphic whose press would go to
// a Button that is not interactable (its image, a label on it) is passed over. "Topmost" is the drawing order: the
// last drawn wins (sorting layer, then sorting order, then creation order, which for a
// loaded scene is the hierarchy order: children over parents, later siblings over
// earlier ones).
//
// The handler of a hit is the nearest object, from the hit upwards, with an active and
// enabled component that handles the event.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/pointer_events.h"

namespace ink {

class Graphic;

// Primary-pointer state of one frame.
struct PointerState {
  bool down = false;    // pressed this frame
  bool up = false;      // released this frame
  Vec2 position{0, 0};  // screen pixels, origin bottom left
};

class UIEventService : public EngineService {
 public:
  explicit UIEventService(Engine& engine);
  ~UIEventService() override;

  // Every raycast target under `world`, topmost first.
  std::vector<Graphic*> RaycastAll(Vec2 world) const;
  // The object of the topmost raycast target under `world`, or null.
  GameObject* Raycast(Vec2 world) const;

  // Routes one frame's pointer state (the Phase::Input hook passes Input's).
  void Process(const PointerState& pointer);
  // The object holding the current press, or null.
  GameObject* pressed() const { return pressed_.get(); }
  // Whether the pointer is still over the object holding the press (what a release
  // there would click).
  bool pointerOverPress() const { return pressed_.get() && pressOver_; }
  // The object that took the last click, while it lives: a handler's answer can find
  // the control that called it.
  GameObject* lastClicked() const { return clicked_.get(); }

 private:
  PointerEventData MakeEvent(Vec2 screen, GameObject* hit) const;

  Engine& engine_;
  Engine::HookId hook_ = 0;
  Ref<GameObject> pressed_;
  Ref<GameObject> clicked_;
  bool pressOver_ = false;
};

// Screen pixels to world units through the main camera (the reference 7.2 x 12.8 view
// centred on the origin without one).
Vec2 ScreenToUIWorld(Vec2 screen);

namespace UI {
// The object of the topmost raycast target under the pointer now, or null.
GameObject* ObjectUnderPointer();
bool IsPointerOverUI();
// The object that took the last click (null before any, or once it is gone).
GameObject* LastClicked();
}  // namespace UI

}  // namespace ink
