// Removes a drawn body a set time after its stroke was released, unless the level keeps
// strokes for good. Sits on the stroke template, so every drawn object carries one.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/component_type.h"

class DrawingManager;

class DestroyPath : public ink::Component {
  INK_COMPONENT(DestroyPath)

 public:
  bool isPermanent = false;   // from the drawing controller at start
  float destroyCounter = 0;   // seconds left; from the controller's lifeTime at start
  bool canDestroy = false;    // armed at the release of this stroke
  ink::Ref<DrawingManager> managerScript;
  std::vector<ink::Vec2> newVertices;
  ink::Vec2 centerOfMass{};
  bool dynamicMass = false;
  float massScale = 0;

  void Start() override;
  void Update() override;
};
