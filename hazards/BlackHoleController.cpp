/*
 * Waits for the level's stroke to finish, then pushes each listed dog that has a body towards the
 * hole from Update.
 */
#include "hazards/BlackHoleController.h"

#include "characters/Player.h"
#include "engine/core/reflect.h"
#include "engine/physics/rigidbody2d.h"

INK_REGISTER(BlackHoleController)

void BlackHoleController::Reflect(ink::TypeBuilder<BlackHoleController>& t) {
  t.Field("lvController", &BlackHoleController::lvController).Field("dogs", &BlackHoleController::dogs);
}

void BlackHoleController::Awake() {
  suck = false;
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](BlackHoleController& h) { h.suck = true; });
}

void BlackHoleController::Update() {
  if (!suck) return;
  const ink::Vec2 hole = transform().position().xy();
  for (const auto& ref : dogs) {
    Player* dog = ref.get();
    if (!dog) continue;
    auto* rb = dog->GetComponent<ink::Rigidbody2D>();
    if (!rb) continue;
    // Normalizing makes the pull equal at every distance: from a dog at (0, 0) to a hole at (3, 4)
    // the direction is (0.6, 0.8) and the force (30, 40).
    const ink::Vec2 d = (hole - dog->transform().position().xy()).Normalized();
    rb->AddForce(d * kPull);
  }
}
