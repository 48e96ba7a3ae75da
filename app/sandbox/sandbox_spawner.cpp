/*
 * Makes tilted copies of a prefab, with position and angle both derived from the number dropped so
 * far.
 */
#include "app/sandbox/sandbox_spawner.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace app {

INK_REGISTER(SandboxSpawner)

void SandboxSpawner::Reflect(ink::TypeBuilder<SandboxSpawner>& t) {
  t.Field("prefab", &SandboxSpawner::prefab)
      .Field("dropHeight", &SandboxSpawner::dropHeight)
      .Field("spreadX", &SandboxSpawner::spreadX)
      .Method("DropBox", &SandboxSpawner::DropBox);
}

void SandboxSpawner::DropBox() {
  ink::GameObject* original = prefab.get();
  // A refused drop leaves the count alone, so the sequence does not skip a place.
  if (!original) {
    ink::Log::Warning("SandboxSpawner: no prefab to drop");
    return;
  }
  // Golden-ratio steps spread the drops evenly without repeating, and replay the same.
  float step = std::fmod(0.35f + 0.618034f * static_cast<float>(dropped_), 1.0f);
  // Maps step from 0..1 to -spreadX..spreadX: the first drop has step 0.35, giving x -0.72 and
  // tilt -4.5 at the default spread.
  float x = spreadX * (2 * step - 1);
  float tilt = 30 * step - 15;
  ink::Instantiate(original, ink::Vec3{x, dropHeight, 0}, tilt);
  ++dropped_;
}

}  // namespace app
