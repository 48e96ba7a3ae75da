// A trigger area of a level: with isTriggerWithPlayer set, the dog entering it loses
// the level at once.
#pragma once

#include "engine/core/component_type.h"

class DrawingTrigger : public ink::Component {
  INK_COMPONENT(DrawingTrigger)

 public:
  bool isTriggerWithPlayer = false;

  void OnTriggerEnter2D(ink::Collider2D& other) override;
};
