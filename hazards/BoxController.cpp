#include "hazards/BoxController.h"

#include "engine/physics/rigidbody2d.h"

INK_REGISTER(BoxController)

void BoxController::Reflect(ink::TypeBuilder<BoxController>& t) {
  t.Field("lvController", &BoxController::lvController);
}

void BoxController::Awake() {
  if (auto* rb = GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Static;
  mStrokeDone = WhenStrokeDone(lvController.get(), this, [](BoxController& b) {
    if (auto* rb = b.GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Dynamic;
  });
}
