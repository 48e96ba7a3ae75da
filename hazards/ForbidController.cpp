/*
 * Waits for the level's stroke-complete signal, then switches off this object's box collider and
 * deactivates its direct children, while the object itself is left active.
 */
#include "hazards/ForbidController.h"

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"

INK_REGISTER(ForbidController)

void ForbidController::Reflect(ink::TypeBuilder<ForbidController>& t) {
  t.Field("lvController", &ForbidController::lvController).Method("HideForbid", &ForbidController::HideForbid);
}

void ForbidController::Awake() {
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](ForbidController& f) { f.HideForbid(); });
}

void ForbidController::HideForbid() {
  // Without a box collider this step is skipped and the children are still hidden.
  if (auto* box = GetComponent<ink::BoxCollider2D>()) box->SetEnabled(false);
  for (int i = transform().childCount() - 1; i >= 0; --i) transform().GetChild(i)->gameObject()->SetActive(false);
}
