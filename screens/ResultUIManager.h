// The result screen over the gameplay screen: the win panel whose stars light up one
// after another, or the lose panel; the dog on each; the coin counter with what the
// win just paid; and the bonus control that pays 20 to 99 coins after a rewarded video,
// shown as a shower of coins into the counter.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace ink {
class Animator;
class Text;
}  // namespace ink
class PopupManager;

class ResultUIManager : public ink::Component {
  INK_COMPONENT(ResultUIManager)

 public:
  ink::Ref<ink::GameObject> winPanel;
  ink::Ref<ink::GameObject> losePanel;
  std::vector<ink::Ref<ink::GameObject>> starsObj;  // each slot's first child is its lit star
  ink::Ref<PopupManager> popup;
  ink::Ref<ink::GameObject> startPos;
  ink::Ref<ink::GameObject> endPos;
  ink::Ref<ink::GameObject> coin;  // template
  ink::Ref<ink::Text> coinTxt;
  ink::Ref<ink::Animator> dogWin;
  ink::Ref<ink::Animator> dogLose;
  ink::Ref<ink::Text> earnedTxt;    // "+5" after a win
  ink::Ref<ink::Text> loseReasonTxt;  // what got the dog, on the lose panel
  ink::Ref<ink::Text> winLineTxt;     // under the dog on the win panel: how to earn more stars, or praise for all three
  ink::Ref<ink::Text> bonusTxt;     // the bonus on offer, "+27", on the bonus control
  int randomCoin = 20;  // bonus on offer, 20..99

  // Fills the screen after a win (star 1..3) or a loss (star 0).
  void Init(bool isWin, int star);

  // The bonus control: a rewarded video, then the claim popup, then the payout.
  void VitLotClick();

  void OnEnable() override;

 private:
  void WinAnim(int star);
  void LoseAnim();
  // Pops `panel` in: 0.5 -> 1 -> 0.8, then `then`.
  void PopIn(ink::GameObject* panel, std::function<void()> then);
  ink::Routine IE_Star(int star);
  void CoinAnim();
  ink::Routine IE_CoinAnim(int total);
  void DrawBonus();
};
