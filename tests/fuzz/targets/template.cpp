// Level and object templates through the loader, copied in once or a few times (copies
// of a level's controllers are what once stalled the physics), then a stroke drawn
// across the view and a few frames of play.
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(template) {
  constexpr int kFrames = 10;
  ink::Engine engine(ink::EngineConfig{1.0 / 60.0, 0.02f, 8});
  ink::GameObject* t = ink::Resources::LoadFromText(fuzz::Text(data, size), "Levels/Fuzz");
  if (!t) return;
  const int copies = 1 + static_cast<int>(size % 3);  // varies with the input, the same for the same one
  for (int i = 0; i < copies; ++i) ink::Instantiate(t);
  ink::Input::InjectPointer(ink::PointerPhase::Down, {100, 600});
  for (int i = 0; i < kFrames; ++i) {
    const float x = 100.0f + 60.0f * static_cast<float>(i);
    if (i > 0 && i < kFrames - 1) ink::Input::InjectPointer(ink::PointerPhase::Move, {x, 600});
    if (i == kFrames - 1) ink::Input::InjectPointer(ink::PointerPhase::Up, {x, 600});
    engine.Frame();
  }
}
