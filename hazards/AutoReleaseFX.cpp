/*
 * Starts a timer on waking and, when it runs out, destroys the whole object, not just this
 * component.
 */
#include "hazards/AutoReleaseFX.h"

#include "engine/core/engine.h"
#include "engine/core/reflect.h"

INK_REGISTER(AutoReleaseFX)

void AutoReleaseFX::Reflect(ink::TypeBuilder<AutoReleaseFX>&) {}

void AutoReleaseFX::Awake() { StartCoroutine(IE_Release()); }

ink::Routine AutoReleaseFX::IE_Release() {
  co_await ink::WaitForSeconds(kLifetime);
  ink::Destroy(gameObject());
}
