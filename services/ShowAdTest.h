// An on-screen stand-in for the three ad types, for trying the game's ad flows by hand
// without the mediation service: a banner, an interstitial with a close button, and a
// rewarded video with a receive-reward button and a close button. Nothing in the game
// calls it; closing its interstitial stamps the pacing clock as a real one does.
#pragma once

#include <functional>

#include "engine/core/component_type.h"

namespace ink {
class Button;
class Text;
}  // namespace ink

class ShowAdTest : public ink::Component {
  INK_COMPONENT(ShowAdTest)

 public:
  ink::Ref<ink::GameObject> adInter;
  ink::Ref<ink::Button> closeAdInterButton;
  ink::Ref<ink::GameObject> adReward;
  ink::Ref<ink::Button> receiveAdRewardButton;
  ink::Ref<ink::Button> closeAdRewardButton;
  ink::Ref<ink::Text> messAdRewardText;
  ink::Ref<ink::GameObject> adBanner;

  // Shows or hides the banner; logs "===========> Show Banner" either way.
  void AdBannerNegative(bool isShow);
  // Shows the interstitial; `callback` runs when it is closed (and stays held).
  void ShowAdInter(std::function<void()> callback);
  void CloseAdInter();
  // Shows the rewarded video reading "NO Reward"; `callback` gets, on close, whether the
  // receive button was pressed since.
  void ShowAdReward(std::function<void(bool)> callback);
  void ReceiveReward();
  void CloseAdReward();

  void Awake() override;

 private:
  std::function<void()> _ad_Inter_Action;
  std::function<void(bool)> _ad_Reward_Action;
  bool isRewardReceived_ = false;
};
