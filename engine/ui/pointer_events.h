// What the pointer tells the interface, and the handlers that hear it.
//
// A component takes part by also deriving from one of the handler interfaces; the event
// service finds it on the object under the pointer or the nearest ancestor that has one.
#pragma once

#include "engine/core/object.h"

namespace ink {

struct PointerEventData {
  Vec2 position{0, 0};       // screen pixels, origin bottom left
  Vec2 worldPosition{0, 0};  // the same point in world units through the main camera
  // The topmost raycast target under the pointer when the event fired (may be empty).
  Ref<GameObject> pointerCurrentRaycast;
  // The object that took the press this click belongs to.
  Ref<GameObject> pointerPress;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Hears a press and release over the same object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace ink
