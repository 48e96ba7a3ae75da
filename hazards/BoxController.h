// A box: held still while the player draws, it falls once the stroke is complete.
#pragma once

#include "hazards/StrokeReleasedBody.h"

class BoxController : public StrokeReleasedBody {
  INK_COMPONENT(BoxController)

 public:
  BoxController() : StrokeReleasedBody(/*heldWhileDrawing=*/true) {}
};
