// The soil under the level's floor, down past the bottom of the screen, so the ground
// never ends as a slab over sky where no banner covers the bottom. The floor is every
// ground slab whose lowest corner comes within kFloorReach of the screen's bottom edge;
// slabs higher up (ledges, banks, pedestals) keep their edges. Every level gets one (the
// level controller adds it); it is worked out when the level starts.
#pragma once

#include "engine/core/component_type.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class SoilBelow : public ink::Renderer {
  INK_COMPONENT(SoilBelow)

 public:
  static constexpr float kFloorReach = 1.1f;  // world units above the screen's bottom edge
  static constexpr float kDepth = 3.0f;       // how far past the edge it runs (a camera may move)

  SoilBelow();
  void Start() override;
  void Draw(ink::RenderContext& context) override;
  ink::Bounds2 WorldBounds() const override;

 private:
  ink::Mesh mesh_;
};
