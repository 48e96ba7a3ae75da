// A marker level data places beside drawing trigger areas; it has no behaviour.
#pragma once

#include "engine/core/component_type.h"

class DrawingTriggerPlayer : public ink::Component {
  INK_COMPONENT(DrawingTriggerPlayer)
};
