// A trigger area that flashes when something enters it: its SpriteRenderer jumps to
// `flashColor` and fades back to the colour it rests at.
#pragma once

#include "engine/core/object.h"
#include "engine/core/component_type.h"

namespace app {

class SandboxFlashZone : public ink::Component {
  INK_COMPONENT(SandboxFlashZone)

 public:
  ink::Color flashColor{1, 0.92f, 0.45f, 0.85f};
  float flashSeconds = 0.6f;

  // Entries so far.
  int entries() const { return entries_; }

  void Awake() override;
  void OnTriggerEnter2D(ink::Collider2D& other) override;

 private:
  ink::Color restColor_;
  int entries_ = 0;
};

}  // namespace app
