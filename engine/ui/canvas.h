// The root of a user-interface tree: keeps its RectTransform the size of the main
// camera's view and centred on it, so the interface is laid out in the same world units
// as the world and follows the camera. Without a camera it keeps the size it has.
//
// It fits itself when created, when it starts (every camera of a freshly loaded scene
// is enabled by then) and again just before every frame is drawn (after the
// late-frame calls, where a following camera moves). It also starts the pointer
// routing (UIEventService).
#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/component_type.h"

namespace ink {

class RectTransform;

class Canvas : public Component {
  INK_COMPONENT(Canvas)

 public:
  // Whether the canvas follows the main camera; off, it keeps its own size and place.
  bool fitToCamera = true;

  ~Canvas() override;
  // Matches the main camera's view now; false (nothing changed) without a camera.
  bool FitToCamera();
  RectTransform* rectTransform() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RemoveHook();
  Engine::HookId hook_ = 0;
};

}  // namespace ink
