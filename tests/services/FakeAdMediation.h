// An ad mediation client the test drives by hand: it records every request with the
// engine time it came at, answers readiness as told, and leaves the events to the test.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/ad_mediation_client.h"

// Keeps set-up calls as text in the order they came, and loads and shows as counters or times. No
// call raises an event, so a test fires a handler in events itself when it wants an ad to close or
// fail.
class FakeAdMediation final : public ink::services::AdMediationClient {
 public:
  void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
  void SetConsent(bool consent) override { calls.push_back(std::string("SetConsent ") + (consent ? "true" : "false")); }
  void SetMetaData(const std::string& key, const std::string& value) override {
    calls.push_back("SetMetaData " + key + "=" + value);
  }
  void Init(const std::string& key) override {
    appKey = key;
    calls.push_back("Init");
  }
  void ShouldTrackNetworkState(bool track) override {
    calls.push_back(std::string("ShouldTrackNetworkState ") + (track ? "true" : "false"));
  }
  // Hands out the same object the test holds as events, so handlers attached through this
  // reference are the ones a test invokes.
  ink::services::AdMediationEvents& Events() override { return events; }
  std::string Version() const override { return "fake"; }

  void LoadInterstitial() override { interstitialLoads.push_back(ink::Engine::Current().time()); }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override {
    ++interstitialShows;
    // A show uses up the ad, so the test must set the flag again before another one counts as
    // ready.
    interstitialReady = false;
  }
  void LoadRewardedVideo() override { ++rewardedLoads; }
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo() override {
    ++rewardedShows;
    // Consumed by the show, as with the interstitial.
    rewardedAvailable = false;
  }
  void LoadBanner(const ink::services::BannerSize& size, ink::services::BannerPosition position) override {
    ++bannerLoads;
    // Keeps the latest request; loading does not mark the banner as shown, which is left to
    // DisplayBanner.
    lastBannerSize = size;
    lastBannerPosition = position;
  }
  void DisplayBanner() override { bannerShown = true; }
  void HideBanner() override { bannerShown = false; }

  ink::services::AdMediationEvents events;
  std::vector<std::string> calls;
  std::string appKey;
  std::vector<double> interstitialLoads;  // engine time of each load request
  bool interstitialReady = false;
  int interstitialShows = 0;
  int rewardedLoads = 0;
  bool rewardedAvailable = false;
  int rewardedShows = 0;
  int bannerLoads = 0;
  ink::services::BannerSize lastBannerSize;
  ink::services::BannerPosition lastBannerPosition = ink::services::BannerPosition::Top;
  bool bannerShown = false;
};
