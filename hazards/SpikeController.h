// A spike: it falls once the stroke is complete.
#pragma once

#include "hazards/StrokeReleasedBody.h"

class SpikeController : public StrokeReleasedBody {
  INK_COMPONENT(SpikeController)

 public:
  SpikeController() : StrokeReleasedBody(/*heldWhileDrawing=*/false) {}
};
