// How window coordinates land on the game view, so pointer positions come out in
// game-view pixels (origin bottom left, y up) whatever the window's shape and density.
#pragma once

#include "engine/core/math.h"

namespace ink {

struct ViewMapping {
  float windowWidth = 720;  // window size in points (what mouse events report)
  float windowHeight = 1280;
  float pixelsPerPointX = 1;  // drawable pixels per window point (high-DPI screens: 2)
  float pixelsPerPointY = 1;
  float viewX = 0;  // the game view inside the drawable, in pixels from its top left
  float viewY = 0;
  float viewHeight = 1280;

  // A window point (y down from the top) to game-view pixels (y up from the bottom).
  Vec2 FromWindow(float x, float y) const {
    return {x * pixelsPerPointX - viewX, viewHeight - (y * pixelsPerPointY - viewY)};
  }
  // A touch position normalised over the window (0..1, y down).
  Vec2 FromNormalised(float x, float y) const { return FromWindow(x * windowWidth, y * windowHeight); }
};

}  // namespace ink
