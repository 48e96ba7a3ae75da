/*
 * Decides from stored state whether an interstitial may show, and leaves the showing to the
 * IronSourceManager on the same object. An interstitial request first has FirebaseManager copy its
 * active values into ink::Prefs and then reads them from there, so without that component the last
 * stored values count. A screen transition needs both the elapsed interval and an earlier play;
 * regained focus needs the remote switch and an earlier play. The time stamp is written in Awake
 * and again when IronSourceManager reports an interstitial closed.
 */
#include "services/IronSourceAdsManager.h"

#include <chrono>

#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"
#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "engine/services/utc_clock.h"
#include "engine/store/prefs.h"
#include "services/DataRemoteFirebase.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"
#include "services/UtcStamp.h"

INK_REGISTER(IronSourceAdsManager)
void IronSourceAdsManager::Reflect(ink::TypeBuilder<IronSourceAdsManager>& t) {
  t.Method("ShowBanner", &IronSourceAdsManager::ShowBanner)
      .Method("StoreSecondOfAdsInterTime", &IronSourceAdsManager::StoreSecondOfAdsInterTime)
      .Method("ShowInterstitialResume", &IronSourceAdsManager::ShowInterstitialResume);
}

ink::Ref<IronSourceAdsManager> IronSourceAdsManager::Instance;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The remote values are copied into the store by the analytics component first.
FirebaseManager* Remote() { return FirebaseManager::Instance.get(); }

// A stored remote switch: 0 turns `flag` off, 1 on; any other value leaves it as it was.
void ReadSwitch(const char* key, bool& flag) {
  // A key that was never stored reads as 0 and turns the flag off; a stored 2 would keep the
  // flag's earlier value.
  const int v = ink::Prefs::GetInt(key, 0);
  if (v == 0) flag = false;
  if (v == 1) flag = true;
}
}  // namespace

void IronSourceAdsManager::Awake() {
  ClaimInstance(Instance, this);
  // Replaces the stamp of the previous run, so the first interval counts from this launch.
  StoreSecondOfAdsInterTime();
  CheckUserPlayedFirstTime();
}

void IronSourceAdsManager::Start() {
  ShowBanner();
  GetInternetCheckInFirebase();
}

void IronSourceAdsManager::OnApplicationFocus(bool focused) {
  if (!focused) return;
  if (IronSourceAdsManager* instance = Instance.get()) instance->ShowInterstitialResume();
}

IronSourceManager* IronSourceAdsManager::Adapter() const { return GetComponent<IronSourceManager>(); }

void IronSourceAdsManager::CheckUserPlayedFirstTime() {
  // Only the key's presence counts. On the first launch the flag stays false until
  // UserPlayedOneTime; later launches start with it true.
  if (ink::Prefs::HasKey(FIRST_TIME_USER_PLAYED)) {
    hadPlayOneTime_ = true;
  } else {
    ink::Prefs::SetInt(FIRST_TIME_USER_PLAYED, 1);
    hadPlayOneTime_ = false;
  }
}

void IronSourceAdsManager::GetInternetCheckInFirebase() {
  if (FirebaseManager* remote = Remote()) remote->FetchDataOfInternetChecking();
  ReadSwitch(DataRemoteFirebase::Internet_Check, hadInternetCheck_);
  ink::Log::Info(std::string("========>Internet check: ") + TrueFalse(hadInternetCheck_));
}

void IronSourceAdsManager::GetAdInterDataInFirebase() {
  if (FirebaseManager* remote = Remote()) remote->FetchDataConfig();
  // The 25 applies only while nothing is stored under the key; a stored 0 is taken as it is.
  timeBtwShowAdInter_ = static_cast<float>(ink::Prefs::GetInt(DataRemoteFirebase::Ads_Time_Btw_Interval, 25));
}

void IronSourceAdsManager::GetAdResumeDataInFireBase() {
  if (FirebaseManager* remote = Remote()) remote->FetchDataConfig();
  ReadSwitch(DataRemoteFirebase::Ads_Resume, hasAdsResume_);
  ink::Log::Info(std::string("========Ad resume: ") + TrueFalse(hasAdsResume_));
}

void IronSourceAdsManager::StoreSecondOfAdsInterTime() {
  ink::Prefs::SetString(TIME_OF_AD_INTER, FormatUtcStamp(ink::services::UtcClock::Current().Now()));
}

bool IronSourceAdsManager::IsTimeHadPassEnough(const std::string& passedInPreviousTimeAsString, float timeBtw) {
  // A stamp that does not parse counts as too recent, so the ad is held back.
  auto then = ParseUtcStamp(passedInPreviousTimeAsString);
  if (!then) return false;
  // Fractions are kept: with an interval of 25, 24.9 seconds fail and 25.0 pass. A clock set back
  // gives a negative span, which fails too.
  const std::chrono::duration<double> passed = ink::services::UtcClock::Current().Now() - *then;
  return passed.count() >= timeBtw;
}

void IronSourceAdsManager::ShowInterstitial(std::function<void()> callback) {
  GetAdInterDataInFirebase();
  const std::string stamp = ink::Prefs::GetString(TIME_OF_AD_INTER, "");
  IronSourceManager* adapter = Adapter();
  if (adapter && IsTimeHadPassEnough(stamp, timeBtwShowAdInter_) && hadPlayOneTime_) {
    // The adapter runs the callback itself; the return keeps the line below from running it a
    // second time.
    adapter->ShowInterstitial(std::move(callback));
    return;
  }
  if (callback) callback();
}

void IronSourceAdsManager::ShowReward(std::function<void(bool)> callback) {
  if (IronSourceManager* adapter = Adapter()) {
    adapter->ShowReward(std::move(callback));
    return;
  }
  ink::Log::Warning("IronSourceAdsManager has no IronSourceManager beside it; no rewarded video");
  // Answers false so that a caller waiting for the result is not left hanging.
  if (callback) callback(false);
}

void IronSourceAdsManager::UserPlayedOneTime() { hadPlayOneTime_ = true; }

void IronSourceAdsManager::LogAFEvent(int level) {
  if (level < 3 || level > 10) return;
  const std::string n = std::to_string(level);
  ink::services::Attribution().SendEvent("af_completed_level_" + n, {{"completed_level", n}});
}

void IronSourceAdsManager::ShowInterstitialResume() {
  GetAdResumeDataInFireBase();
  // The interval is not tested here, yet closing this ad renews the stamp, so the wait for
  // transitions starts over.
  if (!hasAdsResume_ || !hadPlayOneTime_) return;
  if (IronSourceManager* adapter = Adapter()) adapter->ShowInterstitial(nullptr);
}

void IronSourceAdsManager::ShowBanner() {
  if (IronSourceManager* adapter = Adapter()) adapter->ShowBannerFirstLoad();
}
