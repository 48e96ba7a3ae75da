/*
 * Rebuilds the label each frame by polling the counters of the pen, spawner and zone, so those
 * components need no knowledge of the label.
 */
#include "app/sandbox/sandbox_status.h"

#include <string>

#include "app/sandbox/sandbox_flash_zone.h"
#include "app/sandbox/sandbox_pen.h"
#include "app/sandbox/sandbox_spawner.h"
#include "engine/core/reflect.h"
#include "engine/ui/text.h"

namespace app {

INK_REGISTER(SandboxStatus)

void SandboxStatus::Reflect(ink::TypeBuilder<SandboxStatus>& t) {
  t.Field("pen", &SandboxStatus::pen).Field("zone", &SandboxStatus::zone).Field("spawner", &SandboxStatus::spawner);
}

void SandboxStatus::Update() {
  auto* label = GetComponent<ink::Text>();
  if (!label) return;
  auto count = [](int n) { return std::to_string(n); };
  // A reference that is not set shows as 0, so the line keeps its shape in a scene without that
  // component.
  label->text = "lines " + count(pen ? pen->bodiesMade() : 0) + "     boxes dropped " +
                count(spawner ? spawner->dropped() : 0) + "     zone hits " + count(zone ? zone->entries() : 0);
}

}  // namespace app
