// Moves its body left and right with the A and D keys (a desktop testing aid).
#pragma once

#include "engine/core/component_type.h"

class PlayerMovement : public ink::Component {
  INK_COMPONENT(PlayerMovement)

 public:
  float Speed = 5;
  float moveX = 0;  // -1, 0 or +1

  void Start() override { Speed = 5; }
  void Update() override;
  void FixedUpdate() override;
};
