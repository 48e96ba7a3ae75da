#include "hazards/SpikeController.h"

#include "engine/physics/rigidbody2d.h"

INK_REGISTER(SpikeController)

void SpikeController::Reflect(ink::TypeBuilder<SpikeController>& t) {
  t.Field("lvController", &SpikeController::lvController);
}

void SpikeController::Awake() {
  mStrokeDone = WhenStrokeDone(lvController.get(), this, [](SpikeController& s) {
    if (auto* rb = s.GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Dynamic;
  });
}
