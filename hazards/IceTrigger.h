// Breakable ice: the first touch by anything but a "mousedraw" object cracks it; half a
// second later it shatters and stops blocking.
#pragma once

#include <memory>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace ink {
class Sprite;
}

class IceTrigger : public ink::Component {
  INK_COMPONENT(IceTrigger)

 public:
  static constexpr float kBreakDelay = 0.5f;

  std::shared_ptr<ink::Sprite> hitSpr;  // the cracked-ice picture
  ink::Ref<ink::GameObject> fx;         // breaking effect template
  bool isTrigger = false;

  void Awake() override { isTrigger = false; }
  void OnCollisionEnter2D(const ink::Collision2D& collision) override;

 private:
  ink::Routine IE_Break();
};
