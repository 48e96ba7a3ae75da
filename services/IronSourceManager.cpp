/*
 * Connects the game to the ad mediation service: Awake configures and initialises it, fills its
 * handler slots and asks for the first interstitial and rewarded video. The Show methods show an
 * ad that is ready and otherwise ask for a load. After that the handlers keep the supply going: a
 * failed interstitial load is repeated after a growing delay, a closed ad brings the next load,
 * and a failed banner load is repeated at once. ShowReward and the rewarded handlers share one
 * held callback, which is emptied when it is answered. Revenue from impressions goes to both
 * analytics and attribution.
 */
#include "services/IronSourceManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/platform/settings.h"
#include "engine/services/service_clients.h"
#include "services/IronSourceAdsManager.h"

using ink::services::AdError;
using ink::services::AdInfo;
using ink::services::ImpressionData;

INK_REGISTER(IronSourceManager)
void IronSourceManager::Reflect(ink::TypeBuilder<IronSourceManager>& t) {
  t.Method("LoadInterstitial", &IronSourceManager::LoadInterstitial)
      .Method("LoadRewardAd", &IronSourceManager::LoadRewardAd)
      .Method("LoadBanner", &IronSourceManager::LoadBanner)
      .Method("ShowBannerFirstLoad", &IronSourceManager::ShowBannerFirstLoad)
      .Method("HideBanner", &IronSourceManager::HideBanner);
}

namespace {

constexpr const char* kPrefix = "===> IronSource: ";

void LogPlain(const char* handler) { ink::Log::Info(std::string(kPrefix) + handler); }
void LogPlain(const char* handler, const AdError& error) {
  ink::Log::Info(std::string(kPrefix) + handler + " " + error.ToString());
}
void LogInfo(const char* handler, const AdInfo& adInfo) {
  ink::Log::Info(std::string(kPrefix) + "AdInfo " + handler + " adInfo: " + adInfo.adNetwork);
}
void LogInfo(const char* handler, const AdError& error) {
  ink::Log::Info(std::string(kPrefix) + "AdInfo " + handler + " adError: " + error.ToString());
}

// The shortest text that reads back as the same double.
std::string DoubleText(double v) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
  // no terminator, hence the string built from the two ends; 0.0125 comes out as "0.0125".
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return ec == std::errc() ? std::string(buf.data(), end) : std::to_string(v);
}

// The mediation service knows an app by 9 hexadecimal digits.
bool LooksLikeAppKey(const std::string& key) {
  // Upper and lower case digits both pass. The lambda takes unsigned char because isxdigit is
  // undefined for negative values, which a plain char can hold.
  return key.size() == 9 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// A handler slot that skips the call once this component is gone.
template <class... A>
auto Bound(IronSourceManager* self, void (IronSourceManager::*handler)(A...)) {
  // `A...` is deduced from the handler, so the lambda has the same parameter types and a reference
  // is passed on without a copy. Capturing the Ref instead of `self` matters because the slots
  // belong to the service and can outlive the component.
  ink::Ref<IronSourceManager> ref(self);
  return [ref, handler](A... args) {
    if (IronSourceManager* m = ref.get()) (m->*handler)(args...);
  };
}

}  // namespace

void IronSourceManager::Awake() {
  auto& attribution = ink::services::Attribution();
  const std::string host = ink::Platform::Settings::Get(ink::Platform::Settings::kAttributionHost, "");
  // The desktop's usual set-up has neither setting: a note for the log file, not a warning.
  if (host.empty()) ink::Log::Info("attribution_host is not set; attribution records name no host");
  attribution.SetHost("", host);
  attribution.SetIsDebug(true);

  auto& ads = ink::services::AdMediation();
  ads.ValidateIntegration();
  // Comes before Init, so the consent and the two flags are already in place when the service
  // initialises.
  SetMetaData();

  // Neither an empty nor an oddly formed key stops the start-up: each gets a log line, and Init
  // receives the key unchanged.
  appKey_ = ink::Platform::Settings::Get(ink::Platform::Settings::kAdsAppKey, "");
  if (appKey_.empty())
    ink::Log::Info("ads_app_key is not set; the ad service is initialised without an app key");
  else if (!LooksLikeAppKey(appKey_))
    ink::Log::Warning("ads_app_key " + ink::Platform::MaskSecret(appKey_) + " is not 9 hexadecimal digits");
  ink::Log::Info(std::string(kPrefix) + "engine version " + INK_VERSION + ", ad service " + ads.Version());
  // The key is written to the log only through MaskSecret, here and in the warning above.
  ink::Log::Info(std::string(kPrefix) + "init with app key " + ink::Platform::MaskSecret(appKey_));
  ads.Init(appKey_);

  // The slots are filled before the first loads are asked for, so that their answers find a
  // handler. Without one, a failed first interstitial would not be tried again.
  SetEventListener();
  LoadInterstitial();
  LoadRewardAd();
  ads.ShouldTrackNetworkState(true);
  ink::Log::Info("=======>App ID: " + attribution.GetAttributionId());
}

void IronSourceManager::SetMetaData() {
  auto& ads = ink::services::AdMediation();
  ads.SetConsent(true);
  ads.SetMetaData("do_not_sell", "false");
  ads.SetMetaData("is_child_directed", "false");
}

// Many events have two slots, one plain and one with ad info. For such a pair both handlers log,
// but at most one does further work; doing it in both would load, count or stamp twice for a
// single event. Which of the two acts differs: the plain one for a closed interstitial, the
// ad-info one for a failed banner load.
void IronSourceManager::SetEventListener() {
  // Has to be a reference: handlers assigned to a copy would never reach the service.
  auto& e = ink::services::AdMediation().Events();
  e.onSdkInitializationCompleted = Bound(this, &IronSourceManager::SdkInitializationCompletedEvent);

  e.onInterstitialAdReady = Bound(this, &IronSourceManager::InterstitialAdReadyEvent);
  e.onInterstitialAdLoadFailed = Bound(this, &IronSourceManager::InterstitialAdLoadFailedEvent);
  e.onInterstitialAdShowSucceeded = Bound(this, &IronSourceManager::InterstitialAdShowSucceededEvent);
  e.onInterstitialAdShowFailed = Bound(this, &IronSourceManager::InterstitialAdShowFailedEvent);
  e.onInterstitialAdClicked = Bound(this, &IronSourceManager::InterstitialAdClickedEvent);
  e.onInterstitialAdOpened = Bound(this, &IronSourceManager::InterstitialAdOpenedEvent);
  e.onInterstitialAdClosed = Bound(this, &IronSourceManager::InterstitialAdClosedEvent);

  e.onInterstitialAdReadyInfo = Bound(this, &IronSourceManager::InterstitialOnAdReadyEvent);
  e.onInterstitialAdLoadFailedInfo = Bound(this, &IronSourceManager::InterstitialOnAdLoadFailed);
  e.onInterstitialAdOpenedInfo = Bound(this, &IronSourceManager::InterstitialOnAdOpenedEvent);
  e.onInterstitialAdClickedInfo = Bound(this, &IronSourceManager::InterstitialOnAdClickedEvent);
  e.onInterstitialAdShowSucceededInfo = Bound(this, &IronSourceManager::InterstitialOnAdShowSucceededEvent);
  e.onInterstitialAdShowFailedInfo = Bound(this, &IronSourceManager::InterstitialOnAdShowFailedEvent);
  e.onInterstitialAdClosedInfo = Bound(this, &IronSourceManager::InterstitialOnAdClosedEvent);

  e.onRewardedVideoAdOpened = Bound(this, &IronSourceManager::RewardedVideoAdOpenedEvent);
  e.onRewardedVideoAdClicked = Bound(this, &IronSourceManager::RewardedVideoAdClickedEvent);
  e.onRewardedVideoAdClosed = Bound(this, &IronSourceManager::RewardedVideoAdClosedEvent);
  // Its ad-info counterpart is split into two slots below, one for available and one for
  // unavailable.
  e.onRewardedVideoAvailabilityChanged = Bound(this, &IronSourceManager::RewardedVideoAvailabilityChangedEvent);
  e.onRewardedVideoAdStarted = Bound(this, &IronSourceManager::RewardedVideoAdStartedEvent);
  e.onRewardedVideoAdEnded = Bound(this, &IronSourceManager::RewardedVideoAdEndedEvent);
  e.onRewardedVideoAdRewarded = Bound(this, &IronSourceManager::RewardedVideoAdRewardedEvent);
  e.onRewardedVideoAdShowFailed = Bound(this, &IronSourceManager::RewardedVideoAdShowFailedEvent);

  e.onRewardedVideoAdOpenedInfo = Bound(this, &IronSourceManager::RewardedVideoOnAdOpenedEvent);
  e.onRewardedVideoAdClosedInfo = Bound(this, &IronSourceManager::RewardedVideoOnAdClosedEvent);
  e.onRewardedVideoAdAvailableInfo = Bound(this, &IronSourceManager::RewardedVideoOnAdAvailable);
  e.onRewardedVideoAdUnavailableInfo = Bound(this, &IronSourceManager::RewardedVideoOnAdUnavailable);
  e.onRewardedVideoAdShowFailedInfo = Bound(this, &IronSourceManager::RewardedVideoOnAdShowFailedEvent);
  e.onRewardedVideoAdRewardedInfo = Bound(this, &IronSourceManager::RewardedVideoOnAdRewardedEvent);
  e.onRewardedVideoAdClickedInfo = Bound(this, &IronSourceManager::RewardedVideoOnAdClickedEvent);

  e.onBannerAdLoaded = Bound(this, &IronSourceManager::BannerAdLoadedEvent);
  e.onBannerAdLoadFailed = Bound(this, &IronSourceManager::BannerAdLoadFailedEvent);
  e.onBannerAdClicked = Bound(this, &IronSourceManager::BannerAdClickedEvent);
  e.onBannerAdScreenPresented = Bound(this, &IronSourceManager::BannerAdScreenPresentedEvent);
  e.onBannerAdScreenDismissed = Bound(this, &IronSourceManager::BannerAdScreenDismissedEvent);
  e.onBannerAdLeftApplication = Bound(this, &IronSourceManager::BannerAdLeftApplicationEvent);

  e.onBannerAdLoadedInfo = Bound(this, &IronSourceManager::BannerOnAdLoadedEvent);
  e.onBannerAdLoadFailedInfo = Bound(this, &IronSourceManager::BannerOnAdLoadFailedEvent);
  e.onBannerAdClickedInfo = Bound(this, &IronSourceManager::BannerOnAdClickedEvent);
  e.onBannerAdScreenPresentedInfo = Bound(this, &IronSourceManager::BannerOnAdScreenPresentedEvent);
  e.onBannerAdScreenDismissedInfo = Bound(this, &IronSourceManager::BannerOnAdScreenDismissedEvent);
  e.onBannerAdLeftApplicationInfo = Bound(this, &IronSourceManager::BannerOnAdLeftApplicationEvent);

  // Impressions have this one slot, so revenue is reported from a single place.
  e.onImpressionDataReady = Bound(this, &IronSourceManager::ImpressionDataReadyEvent);
}

// ----- requests from the ad pacing -----

void IronSourceManager::ShowInterstitial(std::function<void()> callback) {
  auto& ads = ink::services::AdMediation();
  // Sent for each request that gets here, whether or not an ad is ready. Requests the pacing
  // turned down do not count, as they never reach this method.
  ink::services::Attribution().SendEvent("af_inters_ad_eligible", {});
  if (ads.IsInterstitialReady()) {
    ads.ShowInterstitial();
    ink::Log::Info("====> Show Ad Inter");
  } else {
    ink::Log::Info("Ironsource Interstitial Ads not ready");
    // Serves a later request; this one goes on without an ad.
    LoadInterstitial();
  }
  // Runs in both cases and does not wait for the ad to close, so the caller's next step must not
  // depend on the ad having been seen.
  if (callback) callback();
}

void IronSourceManager::ShowReward(std::function<void(bool)> callback) {
  auto& ads = ink::services::AdMediation();
  ink::services::Attribution().SendEvent("af_rewarded_ad_eligible", {});
  // Stored before the video is shown, so a reward or a failure reported during the call already
  // finds it. A callback still held from a video that was closed early is replaced here and gets
  // no answer.
  action_RewardedAdCallback = std::move(callback);
  if (ads.IsRewardedVideoAvailable()) {
    ads.ShowRewardedVideo();
    // From here the answer comes from the handlers: true from RewardedVideoAdRewardedEvent, false
    // from RewardedVideoAdShowFailedEvent.
    return;
  }
  LogPlain("Ads Rewarded not ready");
  LoadRewardAd();
  // The load just asked for cannot help this request, so it is answered at once and does not stay
  // held until a video arrives.
  AnswerRewardedCallback(false);
}

// The only place that runs the held callback. Emptying the slot means that one request gets one
// answer at most: if a show failure followed a reward, the caller would have heard true and the
// second event would find nothing to call.
void IronSourceManager::AnswerRewardedCallback(bool rewarded) {
  // Forgotten before the call, so a callback that asks again is held afresh.
  auto held = std::exchange(action_RewardedAdCallback, nullptr);
  if (held) held(rewarded);
}

void IronSourceManager::ShowBannerFirstLoad() {
  // The load is asked for first, so that there is a banner for the display request to act on.
  LoadBanner();
  ShowBanner(true);
}

void IronSourceManager::ShowBanner(bool isShow) {
  if (isShow)
    ink::services::AdMediation().DisplayBanner();
  else
    ink::services::AdMediation().HideBanner();
}

void IronSourceManager::HideBanner() { ink::services::AdMediation().HideBanner(); }

// Used at start-up, by the delayed retry, after a close and when a request finds no ad ready. The
// outcome arrives through the ready or load-failed handlers.
void IronSourceManager::LoadInterstitial() { ink::services::AdMediation().LoadInterstitial(); }
void IronSourceManager::LoadRewardAd() { ink::services::AdMediation().LoadRewardedVideo(); }
// Size and position are fixed here, so a repeated load asks for the same banner as the first one.
void IronSourceManager::LoadBanner() {
  ink::services::AdMediation().LoadBanner(ink::services::BannerSize{}, ink::services::BannerPosition::Bottom);
}

// Doubles with each failure and levels off: attempts 1, 2 and 3 give 2, 4 and 8, attempt 6 gives
// 64, and so does attempt 7 or any later one. The lower bound turns 0 or a negative attempt into
// 1.
float IronSourceManager::InterstitialRetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

// ----- impressions -----

void IronSourceManager::ImpressionDataReadyEvent(const ImpressionData& impressionData) {
  // Revenue is optional. An impression without it is not reported at all, and the dereference
  // below relies on this check.
  if (!impressionData.revenue) return;
  const double revenue = *impressionData.revenue;
  ink::Log::Info("====> Impression Data Value Double " + DoubleText(revenue));
  // Names the unit by instanceName, while the attribution record further down carries instanceId;
  // reports from the two services therefore do not match on that field.
  ink::services::Analytics().LogEvent("ad_impression", {{"ad_platform", std::string("ironSource")},
                                                        {"ad_source", impressionData.adNetwork},
                                                        {"ad_unit_name", impressionData.instanceName},
                                                        {"ad_format", impressionData.adUnit},
                                                        {"currency", std::string("USD")},
                                                        {"value", revenue}});
  // The network travels as an int because LogAdRevenue takes a number and turns it back into the
  // enum.
  LogAdRevenue(impressionData.adNetwork, static_cast<int>(ink::services::MediationNetwork::IronSource), revenue, "USD",
               {{"ad_unit", impressionData.instanceId}});
}

void IronSourceManager::LogAdRevenue(const std::string& adsNetwork, int networkType, double revenue,
                                     const std::string& currency,
                                     const std::map<std::string, std::string>& dictionary) {
  ink::Log::Info("====> Af AdRevenue: " + adsNetwork + " - Double - " + DoubleText(revenue));
  // The number is cast without a range check, so callers have to pass the value of an existing
  // MediationNetwork entry.
  ink::services::Attribution().LogAdRevenue(adsNetwork, static_cast<ink::services::MediationNetwork>(networkType),
                                            revenue, currency, dictionary);
}

// ----- plain events -----

void IronSourceManager::SdkInitializationCompletedEvent() {
  LogPlain("I got SdkInitializationCompletedEvent");
}

void IronSourceManager::InterstitialAdReadyEvent() {
  LogPlain("InterstitialAdReadyEvent");
  // Ends the series of failures: the next failed load waits 2 again, however long the last delay
  // had grown.
  adInterRetryAttempt_ = 0;
  // Sent when an ad has loaded, not when the load was asked for, so failed attempts are not
  // counted.
  ink::services::Attribution().SendEvent("af_inters_api_called", {});
}

void IronSourceManager::InterstitialAdLoadFailedEvent(const AdError& error) {
  LogPlain("InterstitialAdLoadFailedEvent", error);
  // Raised before the delay is worked out, so the first failure counts as attempt 1 and waits 2,
  // not 1.
  ++adInterRetryAttempt_;
  // The method is named by text that matches its entry in Reflect; renaming it means changing
  // both.
  Invoke("LoadInterstitial", InterstitialRetryDelay(adInterRetryAttempt_));
}

void IronSourceManager::InterstitialAdShowSucceededEvent() { LogPlain("InterstitialAdShowSucceededEvent"); }
// Logging is enough here: ShowInterstitial has already run its caller's callback, so nobody waits
// for an answer.
void IronSourceManager::InterstitialAdShowFailedEvent(const AdError& error) {
  LogPlain("InterstitialAdShowFailedEvent", error);
}
void IronSourceManager::InterstitialAdClickedEvent() { LogPlain("InterstitialAdClickedEvent"); }
void IronSourceManager::InterstitialAdOpenedEvent() { LogPlain("InterstitialAdOpenedEvent"); }

// Prepares the next ad and renews the pacing stamp. Because the stamp is set on closing, the time
// a player spends in the ad does not count towards the interval.
void IronSourceManager::InterstitialAdClosedEvent() {
  LogPlain("InterstitialAdClosedEvent");
  adInterRetryAttempt_ = 0;
  LoadInterstitial();
  IronSourceAdsManager* pacing = GetComponent<IronSourceAdsManager>();
  // The pacing component normally sits on the same object; the shared instance is the fallback.
  // With neither, the next ad is still loaded and only the stamp is left out.
  if (!pacing) pacing = IronSourceAdsManager::Instance.get();
  if (pacing) pacing->StoreSecondOfAdsInterTime();
}

void IronSourceManager::RewardedVideoAdOpenedEvent() { LogPlain("RewardedVideoAdOpenedEvent"); }
void IronSourceManager::RewardedVideoAdClickedEvent(const std::string&) { LogPlain("RewardedVideoAdClickedEvent"); }

// Leaves the held callback alone. A reward reported after the close can still answer it with true,
// while a video closed early without a reward answers nothing.
void IronSourceManager::RewardedVideoAdClosedEvent() {
  LogPlain("RewardedVideoAdClosedEvent");
  LoadRewardAd();
}

void IronSourceManager::RewardedVideoAvailabilityChangedEvent(bool) {
  LogPlain("RewardedVideoAvailabilityChangedEvent");
}
void IronSourceManager::RewardedVideoAdStartedEvent() { LogPlain("RewardedVideoAdStartedEvent"); }
void IronSourceManager::RewardedVideoAdEndedEvent() { LogPlain("RewardedVideoAdEndedEvent"); }

// The string argument is ignored: whatever it holds, the reward goes to the one request being
// held.
void IronSourceManager::RewardedVideoAdRewardedEvent(const std::string&) {
  LogPlain("RewardedVideoAdRewardedEvent");
  AnswerRewardedCallback(true);
}

void IronSourceManager::RewardedVideoAdShowFailedEvent(const AdError&) {
  LogPlain("RewardedVideoAdShowFailedEvent");
  // Tells the caller that no reward is coming, in the same way as when no video was available.
  AnswerRewardedCallback(false);
}

void IronSourceManager::BannerAdLoadedEvent() { LogPlain("BannerAdLoadedEvent"); }
void IronSourceManager::BannerAdLoadFailedEvent(const AdError& error) { LogPlain("BannerAdLoadFailedEvent", error); }
void IronSourceManager::BannerAdClickedEvent() { LogPlain("BannerAdClickedEvent"); }
void IronSourceManager::BannerAdScreenPresentedEvent() { LogPlain("BannerAdScreenPresentedEvent"); }
void IronSourceManager::BannerAdScreenDismissedEvent() { LogPlain("BannerAdScreenDismissedEvent"); }
void IronSourceManager::BannerAdLeftApplicationEvent() { LogPlain("BannerAdLeftApplicationEvent"); }

// ----- ad-info events -----

void IronSourceManager::InterstitialOnAdReadyEvent(const AdInfo& adInfo) { LogInfo("InterstitialOnAdReadyEvent", adInfo); }
void IronSourceManager::InterstitialOnAdLoadFailed(const AdError& error) { LogInfo("InterstitialOnAdLoadFailed", error); }

void IronSourceManager::InterstitialOnAdOpenedEvent(const AdInfo& adInfo) {
  LogInfo("InterstitialOnAdOpenedEvent", adInfo);
  // Counts ads that really opened, whereas "af_inters_ad_eligible" counts requests; the difference
  // between the two shows how often a request ended without an ad.
  ink::services::Attribution().SendEvent("af_inters_displayed", {});
}

void IronSourceManager::InterstitialOnAdClickedEvent(const AdInfo& adInfo) {
  LogInfo("InterstitialOnAdClickedEvent", adInfo);
}
void IronSourceManager::InterstitialOnAdShowSucceededEvent(const AdInfo& adInfo) {
  LogInfo("InterstitialOnAdShowSucceededEvent", adInfo);
}

// Builds its own line because LogInfo takes either an ad info or an error, and this event brings
// both.
void IronSourceManager::InterstitialOnAdShowFailedEvent(const AdError& error, const AdInfo& adInfo) {
  ink::Log::Info(std::string(kPrefix) + "AdInfo InterstitialOnAdShowFailedEvent adInfo: " + adInfo.adNetwork +
                 " adError: " + error.ToString());
}

void IronSourceManager::InterstitialOnAdClosedEvent(const AdInfo& adInfo) { LogInfo("InterstitialOnAdClosedEvent", adInfo); }

void IronSourceManager::RewardedVideoOnAdOpenedEvent(const AdInfo& adInfo) {
  LogInfo("RewardedVideoOnAdOpenedEvent", adInfo);
  ink::services::Attribution().SendEvent("af_rewarded_ad_displayed", {});
}

void IronSourceManager::RewardedVideoOnAdClosedEvent(const AdInfo& adInfo) {
  LogInfo("RewardedVideoOnAdClosedEvent", adInfo);
}

void IronSourceManager::RewardedVideoOnAdAvailable(const AdInfo& adInfo) {
  LogInfo("RewardedVideoOnAdAvailable", adInfo);
  // Sent whenever the service reports a video as available, even if no player has asked for one.
  ink::services::Attribution().SendEvent("af_rewarded_api_called", {});
}

void IronSourceManager::RewardedVideoOnAdUnavailable() {
  ink::Log::Info(std::string(kPrefix) + "AdInfo RewardedVideoOnAdUnavailable");
}

void IronSourceManager::RewardedVideoOnAdShowFailedEvent(const AdError& error, const AdInfo& adInfo) {
  ink::Log::Info(std::string(kPrefix) + "AdInfo RewardedVideoOnAdShowFailedEvent adError: " + error.ToString() +
                 " adInfo: " + adInfo.adNetwork);
}

// Logs only; the caller is answered by RewardedVideoAdRewardedEvent.
void IronSourceManager::RewardedVideoOnAdRewardedEvent(const std::string&, const AdInfo& adInfo) {
  LogInfo("RewardedVideoOnAdRewardedEvent", adInfo);
}
void IronSourceManager::RewardedVideoOnAdClickedEvent(const std::string&, const AdInfo& adInfo) {
  LogInfo("RewardedVideoOnAdClickedEvent", adInfo);
}

void IronSourceManager::BannerOnAdLoadedEvent(const AdInfo& adInfo) { LogInfo("BannerOnAdLoadedEvent", adInfo); }

// Asks again straight away, with neither the counter nor the delay used for interstitials. The
// plain BannerAdLoadFailedEvent only logs, so one failure leads to one new load.
void IronSourceManager::BannerOnAdLoadFailedEvent(const AdError& error) {
  LogInfo("BannerOnAdLoadFailedEvent", error);
  LoadBanner();
}

void IronSourceManager::BannerOnAdClickedEvent(const AdInfo& adInfo) { LogInfo("BannerOnAdClickedEvent", adInfo); }
void IronSourceManager::BannerOnAdScreenPresentedEvent(const AdInfo& adInfo) {
  LogInfo("BannerOnAdScreenPresentedEvent", adInfo);
}
void IronSourceManager::BannerOnAdScreenDismissedEvent(const AdInfo& adInfo) {
  LogInfo("BannerOnAdScreenDismissedEvent", adInfo);
}
void IronSourceManager::BannerOnAdLeftApplicationEvent(const AdInfo& adInfo) {
  ink::Log::Info(std::string(kPrefix) + "AdInfo BannerOnAdLeftApplicationEvent " + adInfo.adNetwork);
}
