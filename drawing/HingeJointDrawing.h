// On the drawing tip: when the tip touches the dog it stops following the finger and
// stays pinned there, so the stroke grows no further.
#pragma once

#include "engine/core/math.h"
#include "engine/core/component_type.h"

class DrawingManager;

class HingeJointDrawing : public ink::Component {
  INK_COMPONENT(HingeJointDrawing)

 public:
  ink::Ref<DrawingManager> drawingMgr;
  bool isHit = false;
  ink::Vec2 hitPos{};

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const ink::Collision2D& collision) override;
};
