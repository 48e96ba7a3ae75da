// The game's overlays: the coin-reward claim popup, the add-coins popup (a rewarded
// video for 50 coins), the new-skin popup and the no-internet dialog, which follows the
// connection every frame while the remote internet-check switch is on.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace ink {
class Image;
class Sprite;
class Text;
}  // namespace ink

class PopupManager : public ink::Component {
  INK_COMPONENT(PopupManager)

 public:
  // Runs when the claim popup is claimed; set by OnShow and ShowContent2.
  std::function<void()> OnClaimComplete;
  ink::Ref<ink::GameObject> content1;  // claim popup
  ink::Ref<ink::GameObject> content2;  // add-coins popup
  ink::Ref<ink::GameObject> content3;  // new-skin popup
  ink::Ref<ink::GameObject> claimButton;
  ink::Ref<ink::GameObject> coin;  // template of one flying coin
  ink::Ref<ink::GameObject> start;  // where the add-coins popup's coins fly from
  ink::Ref<ink::GameObject> end;    // and to
  ink::Ref<ink::Text> coinTxt;      // the add-coins popup's counter
  ink::Ref<ink::Text> coinHomeTxt;
  ink::Ref<ink::Text> randomCoinTxt;  // the claim popup's "+N"
  ink::Ref<ink::Image> content3Img;   // the new skin's picture
  ink::Ref<ink::GameObject> internetDialog;
  bool isShowInternetDialog = false;

  // Opens the claim popup showing "+t" (t of 1 or more); `callback` runs on the claim.
  void OnShow(int t, std::function<void()> callback);
  void ClaimClick();
  void SetNullOnClaim();
  // Opens the add-coins popup and switches drawing off until its reward is paid.
  void ShowContent2(std::function<void()> callback);
  void ShowContent2() { ShowContent2(nullptr); }  // the coin counter's control: no claim action
  void HideContent2();
  // The add-coins popup's video: 50 coins flying in when it is watched.
  void ShowReward();
  void ShowContent3(std::shared_ptr<ink::Sprite> spr);
  void HideContent3();
  // The phone's Wi-Fi settings; the dialog checks the connection again at once.
  void GoToWifiSetting();
  // Shows the no-internet dialog while the device is offline, hides it otherwise.
  void InternetChecking();

  void Awake() override;
  void LateUpdate() override;

 private:
  void BounceClaimButtonOut(std::function<void()> then);
  bool claiming_ = false;  // the claim popup's button is animating its claim
  ink::Routine IE_SpawnCoin();
};
