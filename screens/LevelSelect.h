// The level selection grid: pages of eight level buttons with a next and a previous
// control, over the campaign or over the player's own levels ("My levels", the data
// folder's MyLevels/). It rebuilds the page shown every time its panel opens, reading
// the stored stars and the player's levels afresh, and reopens on the page last shown.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"

namespace ink {
class Button;
class Sprite;
class Text;
}  // namespace ink
class LevelButton;

class LevelSelect : public ink::Component {
  INK_COMPONENT(LevelSelect)

 public:
  static constexpr int kButtonsPerPage = 8;

  ink::Ref<ink::GameObject> content;  // its children are the level buttons, in page order
  std::vector<std::shared_ptr<ink::Sprite>> previewSpr;  // by level index
  ink::Ref<ink::Button> previousButton;
  ink::Ref<ink::Button> nextButton;
  ink::Ref<ink::Text> pageTxt;  // "6 / 35"
  ink::Ref<ink::Text> titleTxt;        // "SELECT LEVEL" or "MY LEVELS"
  ink::Ref<ink::Text> switchTxt;       // the label of the control that turns to the other pages
  ink::Ref<ink::Text> emptyTxt;        // shown over a "My levels" page with no level
  std::vector<ink::Ref<LevelButton>> lvButton;
  int pageIndex = 0;
  int pageNumber = 35;  // the campaign's pages
  bool showMyLevels = false;

  void CallInit() { Init(pageIndex); }
  std::shared_ptr<ink::Sprite> GetSprite(int index) const;
  void NextClick();
  void PreviousClick();
  // Turns between the campaign's pages and the player's.
  void MyLevelsClick();
  // Pages of what is shown: the campaign's, or as many as the player's levels fill (one at least).
  int PageCount() const;
  // Builds page `page` (0-based).
  void Init(int page);
  // A button of the page asks for its level's preview; it is drawn on a later frame.
  void RequestPreview(LevelButton* button);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Buttons waiting for a preview, one drawn per frame so the page opens at once.
  std::deque<ink::Ref<LevelButton>> previewQueue_;
  int myPageIndex_ = 0;
  std::vector<std::string> myLevels_;  // read when a page is built
};
