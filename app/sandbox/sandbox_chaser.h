// Steers its object's TargetJoint2D to the pointer, so the body chases it. The body
// passes through the layers in `passThroughLayers` (the drawn lines), which would
// otherwise be built right on top of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/component_type.h"

namespace app {

class SandboxChaser : public ink::Component {
  INK_COMPONENT(SandboxChaser)

 public:
  std::vector<std::string> passThroughLayers{"Drawing"};
  // The chase keeps this far inside the camera's view, world units.
  float viewMargin = 0.4f;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The pointer's reading before it first moved: the chase waits for a real position.
  std::optional<ink::Vec3> restingPointer_;
  bool chasing_ = false;
};

}  // namespace app
