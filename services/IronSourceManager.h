// The adapter between the game and the ad mediation service: initialises it, keeps one
// interstitial and one rewarded video loaded, shows them on request, retries failed
// interstitial loads with a growing delay, shows the banner, and hands impression
// revenue and ad milestones to analytics and attribution. No pacing rules here: the
// sibling IronSourceAdsManager is its only caller.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/component_type.h"

namespace ink::services {
struct AdInfo;
struct AdError;
struct ImpressionData;
}  // namespace ink::services

class IronSourceManager : public ink::Component {
  INK_COMPONENT(IronSourceManager)

 public:
  // Sends "af_inters_ad_eligible"; shows the ready interstitial or asks for a load;
  // then calls `callback` (if any) before returning.
  void ShowInterstitial(std::function<void()> callback = nullptr);
  // Reward contract: true once when earned, false at once when no video is available,
  // false when showing fails, nothing when closed early. A later request replaces the
  // held callback without calling it.
  void ShowReward(std::function<void(bool)> callback);
  void ShowBannerFirstLoad();
  void ShowBanner(bool isShow);
  void HideBanner();

  void LoadInterstitial();
  void LoadRewardAd();
  void LoadBanner();

  // Seconds before the next interstitial load after `attempt` consecutive failures:
  // 2, 4, 8, 16, 32, then 64 for every further failure.
  static float InterstitialRetryDelay(int attempt);
  int InterstitialRetryAttempt() const { return adInterRetryAttempt_; }
  bool HasRewardedCallback() const { return static_cast<bool>(action_RewardedAdCallback); }

  void Awake() override;

 private:
  void SetMetaData();
  void SetEventListener();
  // Hands `rewarded` to the held rewarded callback, if any, and lets it go.
  void AnswerRewardedCallback(bool rewarded);
  void ImpressionDataReadyEvent(const ink::services::ImpressionData& impressionData);
  void LogAdRevenue(const std::string& adsNetwork, int networkType, double revenue,
                    const std::string& currency, const std::map<std::string, std::string>& dictionary);

  // Handlers of the plain events.
  void SdkInitializationCompletedEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const ink::services::AdError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const ink::services::AdError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClickedEvent(const std::string& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdShowFailedEvent(const ink::services::AdError& error);
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const ink::services::AdError& error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();
  // Handlers of the ad-info events.
  void InterstitialOnAdReadyEvent(const ink::services::AdInfo& adInfo);
  void InterstitialOnAdLoadFailed(const ink::services::AdError& error);
  void InterstitialOnAdOpenedEvent(const ink::services::AdInfo& adInfo);
  void InterstitialOnAdClickedEvent(const ink::services::AdInfo& adInfo);
  void InterstitialOnAdShowSucceededEvent(const ink::services::AdInfo& adInfo);
  void InterstitialOnAdShowFailedEvent(const ink::services::AdError& error, const ink::services::AdInfo& adInfo);
  void InterstitialOnAdClosedEvent(const ink::services::AdInfo& adInfo);
  void RewardedVideoOnAdOpenedEvent(const ink::services::AdInfo& adInfo);
  void RewardedVideoOnAdClosedEvent(const ink::services::AdInfo& adInfo);
  void RewardedVideoOnAdAvailable(const ink::services::AdInfo& adInfo);
  void RewardedVideoOnAdUnavailable();
  void RewardedVideoOnAdShowFailedEvent(const ink::services::AdError& error, const ink::services::AdInfo& adInfo);
  void RewardedVideoOnAdRewardedEvent(const std::string& placement, const ink::services::AdInfo& adInfo);
  void RewardedVideoOnAdClickedEvent(const std::string& placement, const ink::services::AdInfo& adInfo);
  void BannerOnAdLoadedEvent(const ink::services::AdInfo& adInfo);
  void BannerOnAdLoadFailedEvent(const ink::services::AdError& error);
  void BannerOnAdClickedEvent(const ink::services::AdInfo& adInfo);
  void BannerOnAdScreenPresentedEvent(const ink::services::AdInfo& adInfo);
  void BannerOnAdScreenDismissedEvent(const ink::services::AdInfo& adInfo);
  void BannerOnAdLeftApplicationEvent(const ink::services::AdInfo& adInfo);

  std::string appKey_;  // from the "ads_app_key" setting, never from the code
  int adInterRetryAttempt_ = 0;
  std::function<void(bool)> action_RewardedAdCallback;
};
