// Level and object templates through the loader, then a few frames of play.
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(template) {
  constexpr int kFrames = 10;
  ink::Engine engine(ink::EngineConfig{1.0 / 60.0, 0.02f, 8});
  ink::GameObject* t = ink::Resources::LoadFromText(fuzz::Text(data, size), "Levels/Fuzz");
  if (!t) return;
  ink::Instantiate(t);
  for (int i = 0; i < kFrames; ++i) engine.Frame();
}
