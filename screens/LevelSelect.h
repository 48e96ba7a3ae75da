// The level selection grid. For now only the preview pictures that the authoring
// utility GameManager::TakeLevel rewrites.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/reflect.h"

namespace ink {
class Sprite;
}

class LevelSelect : public ink::Component {
  INK_COMPONENT(LevelSelect)

 public:
  std::vector<std::shared_ptr<ink::Sprite>> previewSpr;  // by level index
};
