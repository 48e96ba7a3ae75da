// What will move once the stroke is complete, shown quietly behind the level from its
// first frame, so the picture tells the player before anything stirs: a shuttle's or a
// spider's track with its ends marked and the far end outlined, a chaser's run at its
// target, a portal's jump to its exit, a fan's wind, a black hole's pull, a held body's
// fall. Every level gets one (the level controller adds it); it is worked out from the
// level's own components when the level starts and only reads them.
#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class MotionCues : public ink::Renderer {
  INK_COMPONENT(MotionCues)

 public:
  MotionCues();
  void Start() override;
  void Draw(ink::RenderContext& context) override;
  ink::Bounds2 WorldBounds() const override;

 private:
  struct Wind {
    ink::Vec2 origin;
    ink::Vec2 direction;  // unit
  };
  void AddTracks(const ink::GameObject& level);
  void AddFalls(const ink::GameObject& level);
  // Wind streaks and pull rings: they run with the clock.
  void BuildMoving(float seconds);

  ink::Mesh still_;   // tracks, marks, outlines, arrows
  ink::Mesh moving_;  // rebuilt every frame it is drawn
  std::vector<Wind> winds_;
  std::vector<ink::Vec2> holes_;
};
