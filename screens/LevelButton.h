// One button of the level grid: the level's number (a player's level: its name), a
// locked or unlocked face, three star slots and, once unlocked, a preview picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"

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
  std::string file;  // a player's level: its template file; empty for the campaign's
  ink::Ref<LevelSelect> levelSelect;

  // `star` is -1 for a locked level, else the best stars earned (0 for none yet).
  void Init(LevelSelect* levelSelect, int level, bool isUnlock, int star);
  // A level of the player's: always open, `star` its best stars (0 for none yet).
  void InitFile(LevelSelect* levelSelect, const std::string& file, int star);
  void SelectedLevel();
  // A tap on the level while it is locked: names the level whose win opens the way.
  void RefuseLocked();
  // Puts the level's preview on the button, drawing it first when `draw` is true;
  // false when it was not at hand.
  bool ShowPreview(bool draw);

 private:
  void Show(LevelSelect* owner, const std::string& label, bool isUnlock, int star);
  void ShowStars(int star);
};
