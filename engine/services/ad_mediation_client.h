// The ad mediation client: banner, interstitial and rewarded video, their events in
// two families (plain, and with an ad-info record), and impression data. Every event
// is delivered on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ink::services {

// Describes the ad behind an event of the ad-info family. The fields are plain text with no
// checking, and a default-made record has them all empty.
struct AdInfo {
  std::string adUnit;  // "interstitial", "rewarded_video", "banner"
  std::string adNetwork;
  std::string instanceName;
  std::string instanceId;
};

// Passed to the load and show failure callbacks of both families, so one handler can serve either.
struct AdError {
  int code = 0;
  std::string description;
  // Code 7 with the description "no fill" reads "7 : no fill"; an empty description still leaves
  // the separator.
  std::string ToString() const { return std::to_string(code) + " : " + description; }
};

// Repeats the fields of AdInfo and adds the money, but is a separate type, so neither converts to
// the other.
struct ImpressionData {
  std::string adUnit;
  std::string adNetwork;
  std::string instanceName;
  std::string instanceId;
  // Test for a value before adding it up: an absent revenue differs from a reported 0.
  std::optional<double> revenue;  // absent when the network reports none
};

// A default-made size is the adaptive "SMART" one with zero width and height, so code that reads
// the numbers must allow for zeros.
struct BannerSize {
  std::string description = "SMART";
  int width = 0;
  int height = 0;
  bool adaptive = true;
};
// Counts from 1, so a zeroed integer cast to this type matches neither position.
enum class BannerPosition { Top = 1, Bottom = 2 };

// One callback slot per service event; an empty slot is skipped.
struct AdMediationEvents {
  // Takes no argument, so a listener learns that initialization completed but gets no error or ad
  // unit from it.
  std::function<void()> onSdkInitializationCompleted;

  // Plain family.
  std::function<void()> onInterstitialAdReady;
  // No ad info in either family's load failures: the error is all that is passed.
  std::function<void(const AdError&)> onInterstitialAdLoadFailed;
  std::function<void()> onInterstitialAdShowSucceeded;
  std::function<void(const AdError&)> onInterstitialAdShowFailed;
  std::function<void()> onInterstitialAdClicked;
  std::function<void()> onInterstitialAdOpened;
  std::function<void()> onInterstitialAdClosed;
  std::function<void()> onRewardedVideoAdOpened;
  // Clicks and rewards of a rewarded video carry the placement name; opening and closing do not.
  std::function<void(const std::string& placement)> onRewardedVideoAdClicked;
  std::function<void()> onRewardedVideoAdClosed;
  // One callback covers both directions here, while the ad-info family splits it into an available
  // and an unavailable callback.
  std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
  std::function<void()> onRewardedVideoAdStarted;
  std::function<void()> onRewardedVideoAdEnded;
  // Separate from the closed callback, so a handler that grants the reward belongs here: closing
  // alone does not say one was earned.
  std::function<void(const std::string& placement)> onRewardedVideoAdRewarded;
  std::function<void(const AdError&)> onRewardedVideoAdShowFailed;
  std::function<void()> onBannerAdLoaded;
  std::function<void(const AdError&)> onBannerAdLoadFailed;
  std::function<void()> onBannerAdClicked;
  std::function<void()> onBannerAdScreenPresented;
  std::function<void()> onBannerAdScreenDismissed;
  std::function<void()> onBannerAdLeftApplication;

  // Ad-info family.
  std::function<void(const AdInfo&)> onInterstitialAdReadyInfo;
  std::function<void(const AdError&)> onInterstitialAdLoadFailedInfo;
  std::function<void(const AdInfo&)> onInterstitialAdOpenedInfo;
  std::function<void(const AdInfo&)> onInterstitialAdClickedInfo;
  std::function<void(const AdInfo&)> onInterstitialAdShowSucceededInfo;
  // A failed show passes the error first and then the ad it concerns, unlike a failed load.
  std::function<void(const AdError&, const AdInfo&)> onInterstitialAdShowFailedInfo;
  std::function<void(const AdInfo&)> onInterstitialAdClosedInfo;
  std::function<void(const AdInfo&)> onRewardedVideoAdOpenedInfo;
  std::function<void(const AdInfo&)> onRewardedVideoAdClosedInfo;
  std::function<void(const AdInfo&)> onRewardedVideoAdAvailableInfo;
  // The one rewarded video callback of this family without an ad record.
  std::function<void()> onRewardedVideoAdUnavailableInfo;
  std::function<void(const AdError&, const AdInfo&)> onRewardedVideoAdShowFailedInfo;
  std::function<void(const std::string& placement, const AdInfo&)> onRewardedVideoAdRewardedInfo;
  std::function<void(const std::string& placement, const AdInfo&)> onRewardedVideoAdClickedInfo;
  std::function<void(const AdInfo&)> onBannerAdLoadedInfo;
  std::function<void(const AdError&)> onBannerAdLoadFailedInfo;
  std::function<void(const AdInfo&)> onBannerAdClickedInfo;
  std::function<void(const AdInfo&)> onBannerAdScreenPresentedInfo;
  std::function<void(const AdInfo&)> onBannerAdScreenDismissedInfo;
  std::function<void(const AdInfo&)> onBannerAdLeftApplicationInfo;

  // Belongs to neither family and serves all ad units; the adUnit field tells them apart.
  std::function<void(const ImpressionData&)> onImpressionDataReady;
};

// The interface game code talks to, so that a real service and a simulated one can be exchanged.
// Requests return nothing; their outcome arrives through the callbacks in Events().
class AdMediationClient {
 public:
  virtual ~AdMediationClient() = default;

  virtual void ValidateIntegration() = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  // With the app key alone: every ad unit.
  virtual void Init(const std::string& appKey) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  // Hands out the live record, not a copy: assigning to a slot takes effect in place and replaces
  // the handler that was there.
  virtual AdMediationEvents& Events() = 0;
  virtual std::string Version() const = 0;

  virtual void LoadInterstitial() = 0;
  // A const query, so it can be polled without starting a load.
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  // Size and position are fixed at load time; DisplayBanner and HideBanner take neither.
  virtual void LoadBanner(const BannerSize& size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
};

}  // namespace ink::services
