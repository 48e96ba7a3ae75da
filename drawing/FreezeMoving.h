// Holds earlier drawn bodies still while a new stroke is drawn (when the level asks for
// it) and lets them fall again at release. Attached to every finished, unfixed body.
#pragma once

#include "engine/core/component_type.h"

namespace ink {
class Rigidbody2D;
}

class FreezeMoving : public ink::Component {
  INK_COMPONENT(FreezeMoving)

 public:
  ink::Ref<ink::Rigidbody2D> ownRigidbody;
  ink::Ref<ink::GameObject> drawingManager;  // the object named "DrawingManager"
  // True from a press that may start a stroke until that stroke ends or is refused.
  // Written only by the drawing controller.
  static bool freeze;

  void Start() override;
  void Update() override;
};
