// The simulated ad mediation service. Loads end after the configured delay of engine
// time, filled or failed as the settings say; showing opens the presenter's panels and
// either the person at the window or the scripted viewer of the settings closes them.
// Every event reaches its slot on a later frame through the main-thread queue, plain
// family first, then the ad-info family, in the order a real service sends them:
//   interstitial: opened, show succeeded, impression ... closed
//   rewarded:     opened, started, impression ... ended, rewarded (when the countdown
//                 ran out) ... closed
// Impression data carries the configured revenue, except every Nth (no_revenue_every).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/services/ad_mediation_client.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/ad_simulation_settings.h"
#include "engine/services/main_thread.h"

namespace ink::services {

class SimulatedAdMediation final : public AdMediationClient {
 public:
  enum class Showing { Nothing, Interstitial, RewardedVideo };

  // `playerViews`, asked as each ad opens: true when a person at the window closes
  // the ads, false when the scripted viewer of `settings` does. `presenter` may be null.
  SimulatedAdMediation(AdSimulationSettings settings, MainThreadQueue& queue, std::function<bool()> playerViews,
                       std::unique_ptr<AdPresenter> presenter);
  ~SimulatedAdMediation() override;

  void ValidateIntegration() override;
  void SetConsent(bool consent) override { consent_ = consent; }
  void SetMetaData(const std::string& key, const std::string& value) override;
  void Init(const std::string& appKey) override;
  void ShouldTrackNetworkState(bool track) override { trackNetworkState_ = track; }
  AdMediationEvents& Events() override { return events_; }
  std::string Version() const override { return "local-simulation 1.0"; }

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;

  void LoadRewardedVideo() override;
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;

  void LoadBanner(const BannerSize& size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;

  // The viewer's actions (the panels' buttons, or the script).
  void CloseInterstitial();
  // Before the countdown has run out the reward is not earned.
  void CloseRewardedVideo();

  Showing showing() const { return showing_; }
  double RewardSecondsLeft() const;
  bool rewardEarned() const { return rewardEarned_; }
  bool bannerVisible() const { return bannerShown_ && bannerLoaded_; }

 private:
  enum class Unit { Interstitial, RewardedVideo, Banner };
  // Queues `fn` for a later frame (after `delaySeconds`), unless the service is gone.
  void Later(std::function<void()> fn, double delaySeconds = 0);
  bool DrawFill(int& failuresLeft);
  AdInfo Info(Unit unit) const;
  void EmitImpression(Unit unit);
  void UpdateBanner();
  void EndCountdown(std::uint64_t show);

  AdSimulationSettings settings_;
  MainThreadQueue& queue_;
  std::function<bool()> playerViews_;
  std::unique_ptr<AdPresenter> presenter_;
  AdMediationEvents events_;
  std::mt19937 random_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  bool consent_ = false;
  bool trackNetworkState_ = false;
  bool initialised_ = false;
  int interstitialFailuresLeft_ = 0;
  int rewardedFailuresLeft_ = 0;
  int bannerFailuresLeft_ = 0;
  bool interstitialLoading_ = false;
  bool interstitialReady_ = false;
  bool rewardedLoading_ = false;
  bool rewardedAvailable_ = false;
  bool bannerLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  Showing showing_ = Showing::Nothing;
  std::uint64_t showSerial_ = 0;  // tells a late countdown end from the current show's
  double rewardedStart_ = 0;      // engine time the current rewarded video began
  bool rewardEarned_ = false;
  int impressions_ = 0;
};

}  // namespace ink::services
