// The first scene: a bar that fills one step a frame for 500 frames, then the game
// scene replaces it. The bar does not follow any real loading.
#pragma once

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace ink {
class Image;
}

class LoadingScene : public ink::Component {
  INK_COMPONENT(LoadingScene)

 public:
  ink::Ref<ink::Image> loadingImg;  // a Filled image

  void Start() override;

 private:
  ink::Routine IE_Load();
};
