// Ad pacing: the one place the game asks for ads. Decides whether an interstitial may
// show at a screen transition and on focus regained, passes rewarded requests through
// to the sibling IronSourceManager, shows the banner at start, holds the remote
// internet-check switch for the popups and sends the early completed-level events.
//
// "Ads_Inter_Time" holds the UTC time of launch or of the last closed interstitial as
// "yyyy-MM-dd HH:mm:ss" (see UtcStamp.h); text in any other form counts as unparseable.
#pragma once

#include <functional>

#include "engine/core/component_type.h"

class IronSourceManager;

class IronSourceAdsManager : public ink::Component {
  INK_COMPONENT(IronSourceAdsManager)

 public:
  static ink::Ref<IronSourceAdsManager> Instance;

  static constexpr const char* TIME_OF_AD_INTER = "Ads_Inter_Time";
  static constexpr const char* FIRST_TIME_USER_PLAYED = "First_Time_Play";

  // Shows an interstitial when the pacing rules allow and one is ready; `callback`, if
  // given, runs exactly once before this returns, whatever happened.
  void ShowInterstitial(std::function<void()> callback = nullptr);
  // Straight to the adapter: true once when earned, false when no video or showing
  // fails, nothing when closed early.
  void ShowReward(std::function<void(bool)> callback);
  // A level has started in this run.
  void UserPlayedOneTime();
  // Stamps "Ads_Inter_Time" with the current UTC time.
  void StoreSecondOfAdsInterTime();
  // 1-based level number: "af_completed_level_N" for N from 3 to 10.
  void LogAFEvent(int level);
  // The interstitial on focus regained, when "Ads_Resume" is on.
  void ShowInterstitialResume();
  void ShowBanner();

  // The remote internet-check switch as read at start.
  bool HadInternetCheck() const { return hadInternetCheck_; }
  bool HadPlayOneTime() const { return hadPlayOneTime_; }

  // Whether `passedInPreviousTimeAsString` parses and at least `timeBtw` seconds lie
  // between it and now (UTC).
  static bool IsTimeHadPassEnough(const std::string& passedInPreviousTimeAsString, float timeBtw);

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void GetAdInterDataInFirebase();
  void GetAdResumeDataInFireBase();
  void GetInternetCheckInFirebase();
  void CheckUserPlayedFirstTime();
  IronSourceManager* Adapter() const;

  float timeBtwShowAdInter_ = 25;
  bool hasAdsResume_ = false;
  bool hadPlayOneTime_ = false;
  bool hadInternetCheck_ = false;
};
