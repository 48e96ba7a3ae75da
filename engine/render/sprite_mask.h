// While enabled, hides renderers whose maskInteraction is VisibleOutsideMask when their
// position lies on the mask's sprite (and shows VisibleInsideMask ones only there).
// It draws nothing itself.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/render/sprite.h"

namespace ink {

class SpriteMask : public Component {
  INK_COMPONENT(SpriteMask)

 public:
  std::shared_ptr<Sprite> sprite;

  // True when the world point falls on the mask's sprite as placed by its transform.
  bool ContainsWorldPoint(Vec2 world) const;
};

}  // namespace ink
