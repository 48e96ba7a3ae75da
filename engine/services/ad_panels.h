// The simulated ads as the player sees them: interface panels drawn over everything,
// made on first use under one root kept across scene loads.
//   interstitial:   a full-screen card with a close button (top right)
//   rewarded video: a full-screen card with a countdown and a close button; the reward
//                   is earned when the countdown ends
//   banner:         a strip along the bottom of the screen
#pragma once

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/services/ad_presenter.h"

namespace ink {
class Text;
}

namespace ink::services {

// The banner strip's height, world units: a phone banner's 50 points on a 360-point-wide
// screen, over the game's 7.2 units of width.
constexpr float kBannerHeight = 1.0f;

// Keeps the rewarded video's countdown text current.
class AdCountdown : public Component {
  INK_COMPONENT(AdCountdown)

 public:
  SimulatedAdMediation* service = nullptr;  // set by AdPanels while the video is up
  Ref<Text> label;
  void Update() override;
};

class AdPanels final : public AdPresenter {
 public:
  AdPanels() = default;
  ~AdPanels() override;
  AdPanels(const AdPanels&) = delete;
  AdPanels& operator=(const AdPanels&) = delete;

  void ShowInterstitial(SimulatedAdMediation& service) override;
  void ShowRewardedVideo(SimulatedAdMediation& service) override;
  void HideFullScreen() override;
  void SetBannerVisible(bool visible) override;

  GameObject* interstitial() const { return interstitial_.get(); }
  GameObject* rewardedVideo() const { return rewardedVideo_.get(); }
  GameObject* banner() const { return banner_.get(); }

 private:
  // Makes the root and the three panels (all hidden) once.
  void Build();

  Ref<GameObject> root_;
  Ref<GameObject> interstitial_;
  Ref<GameObject> interstitialClose_;
  Ref<GameObject> rewardedVideo_;
  Ref<GameObject> rewardedClose_;
  Ref<AdCountdown> countdown_;
  Ref<GameObject> banner_;
};

}  // namespace ink::services
