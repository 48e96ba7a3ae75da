// What the simulated ad service shows while an ad runs. The window's presenter draws
// panels over everything; tests and headless runs may have none.
#pragma once

namespace ink::services {

class SimulatedAdMediation;

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // A full-screen interstitial whose close button calls CloseInterstitial().
  virtual void ShowInterstitial(SimulatedAdMediation& service) = 0;
  // A rewarded video with its countdown (RewardSecondsLeft()) and a close button that
  // calls CloseRewardedVideo().
  virtual void ShowRewardedVideo(SimulatedAdMediation& service) = 0;
  // Takes down whichever full-screen ad is up.
  virtual void HideFullScreen() = 0;
  // The banner strip at the bottom of the screen.
  virtual void SetBannerVisible(bool visible) = 0;
};

}  // namespace ink::services
