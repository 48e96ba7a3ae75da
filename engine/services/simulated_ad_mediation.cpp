/*
 * Imitates an ad service with a few state flags and callbacks posted to the main-thread queue. A
 * load marks itself as under way and settles its result when the delay ends; a show spends the
 * loaded ad. Showing and closing change the state at once, while their events follow later, so a
 * caller can see the new state before hearing of it. Interstitials and rewarded videos share one
 * showing state, so only one of them is open at a time; banners stand apart. A show serial lets
 * queued timers notice that their ad is no longer the current one.
 */
#include "engine/services/simulated_ad_mediation.h"

#include "engine/core/log.h"

namespace ink::services {

namespace {
constexpr const char* kNetwork = "local_simulation";
constexpr const char* kPlacement = "DefaultRewardedVideo";
constexpr double kScriptedRewardedLinger = 0.5;  // seconds a scripted viewer stays after the reward
const AdError kNoFill{509, "No ads to show"};
const AdError kShowFailed{520, "Show failed"};

// An empty slot means nobody listens for that event.
template <class Slot, class... Args>
void Emit(const Slot& slot, const Args&... args) {
  if (slot) slot(args...);
}
}  // namespace

// A null `playerViews` counts as the scripted viewer. Seeding from the settings makes the fill
// results repeat when the loads come in the same order.
SimulatedAdMediation::SimulatedAdMediation(AdSimulationSettings settings, MainThreadQueue& queue,
                                           std::function<bool()> playerViews, std::unique_ptr<AdPresenter> presenter)
    : settings_(settings),
      queue_(queue),
      playerViews_(playerViews ? std::move(playerViews) : [] { return false; }),
      presenter_(std::move(presenter)),
      random_(settings.seed),
      interstitialFailuresLeft_(settings.interstitialLoadFailures),
      rewardedFailuresLeft_(settings.rewardedLoadFailures),
      bannerFailuresLeft_(settings.bannerLoadFailures) {}

SimulatedAdMediation::~SimulatedAdMediation() = default;

// Queued closures hold a bare `this`; handing over `alive_` ties them to the life of this object.
void SimulatedAdMediation::Later(std::function<void()> fn, double delaySeconds) {
  queue_.PostWhileAlive(alive_, std::move(fn), delaySeconds);
}

void SimulatedAdMediation::ValidateIntegration() {
  Log::Info("ads: simulated mediation service, nothing to validate");
}

void SimulatedAdMediation::SetMetaData(const std::string&, const std::string&) {}

void SimulatedAdMediation::Init(const std::string&) {
  // The flag is set before the event is sent, so repeated calls still announce completion once.
  if (initialised_) return;
  initialised_ = true;
  Later([this] {
    Emit(events_.onSdkInitializationCompleted);
  });
}

AdInfo SimulatedAdMediation::Info(Unit unit) const {
  // Indexed by the value of Unit, so the names must stay in the order of that enum.
  static const char* kUnits[] = {"interstitial", "rewarded_video", "banner"};
  return {kUnits[static_cast<int>(unit)], kNetwork, "Simulated", "0"};
}

// Scripted failures come first and use up no random number: with 2 left, two loads fail and the
// third is drawn against the fill rate. A rate of 0 never fills. The generator is shared, so a
// draw for one ad unit shifts the later draws of the others.
bool SimulatedAdMediation::DrawFill(int& failuresLeft) {
  if (failuresLeft > 0) {
    --failuresLeft;
    return false;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate;
}

void SimulatedAdMediation::EmitImpression(Unit unit) {
  ++impressions_;
  ImpressionData data;
  AdInfo info = Info(unit);
  data.adUnit = info.adUnit;
  data.adNetwork = info.adNetwork;
  data.instanceName = info.instanceName;
  data.instanceId = info.instanceId;
  // The count runs across all ad units: with 3, impressions 3, 6 and 9 carry no revenue. Zero or
  // less turns this off, and the test before the modulo prevents a division by zero.
  const bool withoutRevenue = settings_.noRevenueEvery > 0 && impressions_ % settings_.noRevenueEvery == 0;
  if (!withoutRevenue) data.revenue = settings_.revenue;
  Emit(events_.onImpressionDataReady, data);
}

// ----- interstitial -----

void SimulatedAdMediation::LoadInterstitial() {
  // A needless load is dropped without an event. Another kind of ad being open does not block it.
  if (interstitialLoading_ || interstitialReady_ || showing_ == Showing::Interstitial) return;
  interstitialLoading_ = true;
  Later([this] {
    // Cleared before the events go out, so that a failure handler can start the next load straight
    // away.
    interstitialLoading_ = false;
    if (DrawFill(interstitialFailuresLeft_)) {
      interstitialReady_ = true;
      Emit(events_.onInterstitialAdReady);
      Emit(events_.onInterstitialAdReadyInfo, Info(Unit::Interstitial));
    } else {
      Emit(events_.onInterstitialAdLoadFailed, kNoFill);
      Emit(events_.onInterstitialAdLoadFailedInfo, kNoFill);
    }
  }, settings_.loadDelay);
}

void SimulatedAdMediation::ShowInterstitial() {
  // A failed show spends the loaded ad; a show refused outright keeps it.
  const bool refused = !interstitialReady_ || showing_ != Showing::Nothing;
  if (!refused) interstitialReady_ = false;
  if (refused || settings_.interstitial == InterstitialViewer::ShowFails) {
    Later([this] {
      Emit(events_.onInterstitialAdShowFailed, kShowFailed);
      Emit(events_.onInterstitialAdShowFailedInfo, kShowFailed, Info(Unit::Interstitial));
    });
    return;
  }
  // Set now rather than with the opened event, so a second show in the same frame is refused.
  showing_ = Showing::Interstitial;
  const std::uint64_t show = ++showSerial_;
  if (presenter_) presenter_->ShowInterstitial(*this);
  Later([this] {
    const AdInfo info = Info(Unit::Interstitial);
    Emit(events_.onInterstitialAdOpened);
    Emit(events_.onInterstitialAdOpenedInfo, info);
    Emit(events_.onInterstitialAdShowSucceeded);
    Emit(events_.onInterstitialAdShowSucceededInfo, info);
    EmitImpression(Unit::Interstitial);
  });
  if (!playerViews_())
    Later([this, show] {
      // If show 4 was closed early and show 5 is open, the timer of show 4 finds serial 5 and
      // leaves the new ad alone.
      if (showSerial_ == show) CloseInterstitial();
    }, settings_.interstitialSeconds);
}

void SimulatedAdMediation::CloseInterstitial() {
  // A second close finds nothing showing and returns, so each show queues its closed events once.
  if (showing_ != Showing::Interstitial) return;
  showing_ = Showing::Nothing;
  if (presenter_) presenter_->HideFullScreen();
  Later([this] {
    Emit(events_.onInterstitialAdClosed);
    Emit(events_.onInterstitialAdClosedInfo, Info(Unit::Interstitial));
  });
}

// ----- rewarded video -----

void SimulatedAdMediation::LoadRewardedVideo() {
  if (rewardedLoading_ || rewardedAvailable_ || showing_ == Showing::RewardedVideo) return;
  rewardedLoading_ = true;
  Later([this] {
    rewardedLoading_ = false;
    rewardedAvailable_ = DrawFill(rewardedFailuresLeft_);
    Emit(events_.onRewardedVideoAvailabilityChanged, rewardedAvailable_);
    if (rewardedAvailable_)
      Emit(events_.onRewardedVideoAdAvailableInfo, Info(Unit::RewardedVideo));
    else
      Emit(events_.onRewardedVideoAdUnavailableInfo);
  }, settings_.loadDelay);
}

void SimulatedAdMediation::ShowRewardedVideo() {
  const bool refused = !rewardedAvailable_ || showing_ != Showing::Nothing;
  if (!refused) rewardedAvailable_ = false;
  if (refused || settings_.rewarded == RewardedViewer::ShowFails) {
    // Only a spent ad changes availability; a refused show leaves it as it was and sends no
    // availability event.
    const bool spent = !refused;
    Later([this, spent] {
      Emit(events_.onRewardedVideoAdShowFailed, kShowFailed);
      Emit(events_.onRewardedVideoAdShowFailedInfo, kShowFailed, Info(Unit::RewardedVideo));
      if (spent) Emit(events_.onRewardedVideoAvailabilityChanged, false);
    });
    return;
  }
  showing_ = Showing::RewardedVideo;
  // Reset here and not on closing, so the result can still be read after the video has closed.
  rewardEarned_ = false;
  rewardedStart_ = queue_.now();
  const std::uint64_t show = ++showSerial_;
  if (presenter_) presenter_->ShowRewardedVideo(*this);
  Later([this] {
    const AdInfo info = Info(Unit::RewardedVideo);
    Emit(events_.onRewardedVideoAdOpened);
    Emit(events_.onRewardedVideoAdOpenedInfo, info);
    Emit(events_.onRewardedVideoAvailabilityChanged, false);
    Emit(events_.onRewardedVideoAdStarted);
    EmitImpression(Unit::RewardedVideo);
  });
  // The countdown is queued whoever watches. With a 30 second video, a scripted early close comes
  // at 15 and changes the serial, so the countdown end at 30 grants nothing.
  Later([this, show] { EndCountdown(show); }, settings_.videoSeconds);
  if (!playerViews_() && settings_.rewarded == RewardedViewer::CloseEarly)
    Later([this, show] {
      if (showSerial_ == show) CloseRewardedVideo();
    }, settings_.videoSeconds / 2);
}

void SimulatedAdMediation::EndCountdown(std::uint64_t show) {
  if (showSerial_ != show || showing_ != Showing::RewardedVideo) return;
  rewardEarned_ = true;
  const AdInfo info = Info(Unit::RewardedVideo);
  Emit(events_.onRewardedVideoAdEnded);
  Emit(events_.onRewardedVideoAdRewarded, kPlacement);
  Emit(events_.onRewardedVideoAdRewardedInfo, kPlacement, info);
  // A person closes the video themselves; the script does so after a short linger. The serial is
  // checked again because the video may be closed in between.
  if (!playerViews_())
    Later([this, show] {
      if (showSerial_ == show) CloseRewardedVideo();
    }, kScriptedRewardedLinger);
}

double SimulatedAdMediation::RewardSecondsLeft() const {
  if (showing_ != Showing::RewardedVideo) return 0;
  // The video stays open after the countdown, hence the floor: of 30 seconds, 12 elapsed leaves
  // 18, and 30.5 elapsed leaves 0 rather than -0.5.
  return std::max(0.0, settings_.videoSeconds - (queue_.now() - rewardedStart_));
}

void SimulatedAdMediation::CloseRewardedVideo() {
  if (showing_ != Showing::RewardedVideo) return;
  showing_ = Showing::Nothing;
  ++showSerial_;  // a countdown still queued belongs to a closed video
  if (presenter_) presenter_->HideFullScreen();
  Later([this] {
    Emit(events_.onRewardedVideoAdClosed);
    Emit(events_.onRewardedVideoAdClosedInfo, Info(Unit::RewardedVideo));
  });
}

// ----- banner -----

void SimulatedAdMediation::LoadBanner(const BannerSize&, BannerPosition) {
  // Unlike the other ads, a loaded banner may be loaded again. If that reload fails, the banner on
  // screen is taken down.
  if (bannerLoading_) return;
  bannerLoading_ = true;
  Later([this] {
    bannerLoading_ = false;
    bannerLoaded_ = DrawFill(bannerFailuresLeft_);
    UpdateBanner();
    if (bannerLoaded_) {
      Emit(events_.onBannerAdLoaded);
      Emit(events_.onBannerAdLoadedInfo, Info(Unit::Banner));
      // Counted when the load fills, even while the banner is hidden.
      EmitImpression(Unit::Banner);
    } else {
      Emit(events_.onBannerAdLoadFailed, kNoFill);
      Emit(events_.onBannerAdLoadFailedInfo, kNoFill);
    }
  }, settings_.loadDelay);
}

void SimulatedAdMediation::DisplayBanner() {
  // The wish is remembered, so displaying before the load has ended shows the banner once it
  // fills. Hiding keeps the loaded ad, so displaying again needs no new load.
  bannerShown_ = true;
  UpdateBanner();
}

void SimulatedAdMediation::HideBanner() {
  bannerShown_ = false;
  UpdateBanner();
}

void SimulatedAdMediation::UpdateBanner() {
  if (presenter_) presenter_->SetBannerVisible(bannerVisible());
}

}  // namespace ink::services
