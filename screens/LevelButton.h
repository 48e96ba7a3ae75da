// One button of the level grid: the level's number, a locked or unlocked face, three
// star slots and, once unlocked, a preview picture of the level.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/reflect.h"

namespace ink {
class Image;
class RawImage;
class Sprite;
class Text;
}  // namespace ink
class LevelSelect;

class LevelButton : public ink::Component {
  INK_COMPONENT(LevelButton)

 public:
  std::shared_ptr<ink::Sprite> lockLvImg;
  std::shared_ptr<ink::Sprite> unLockLvImg;
  ink::Ref<ink::Image> avatar;  // shows the face picture
  ink::Ref<ink::Text> levelNumTxt;
  std::vector<ink::Ref<ink::GameObject>> stars;  // each slot's first child is its lit star
  std::shared_ptr<ink::Sprite> lockStar;
  std::shared_ptr<ink::Sprite> openStar;
  ink::Ref<ink::RawImage> previewImg;
  int level = 0;
  ink::Ref<LevelSelect> levelSelect;

  // `star` is -1 for a locked level, else the best stars earned (0 for none yet).
  void Init(LevelSelect* levelSelect, int level, bool isUnlock, int star);
  void SelectedLevel();
  // Puts the level's preview on the button, drawing it first when `draw` is true;
  // false when it was not at hand.
  bool ShowPreview(bool draw);

 private:
  void ShowStars(int star);
};
