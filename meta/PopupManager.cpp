/*
 * Switches the overlays on and off and pays the video reward. OnShow and ShowContent2 share the
 * single OnClaimComplete slot, so the later call replaces the earlier action; ClaimClick runs it
 * once the button's animation ends. On the add-coins side, ShowReward waits for the video's answer
 * and IE_SpawnCoin then animates, pays, closes the popup and gives drawing back. Apart from these,
 * LateUpdate keeps the no-internet dialog in step with the connection.
 */
#include "meta/PopupManager.h"

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "meta/ClickSound.h"
#include "vocabulary/Coins.h"
#include "vocabulary/Data.h"
#include "flow/GameManager.h"
#include "vocabulary/SetActiveIfPresent.h"
#include "vocabulary/ShowCoins.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/platform/reachability.h"
#include "engine/platform/wifi_settings.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/text.h"
#include "meta/FlyingCoin.h"
#include "vocabulary/EventDispatcher.h"
#include "vocabulary/Refusal.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER(PopupManager)
void PopupManager::Reflect(ink::TypeBuilder<PopupManager>& t) {
  // The registered strings are independent of the member names: `_internetDailog` and
  // `Hidecontent3` are spelled differently from theirs, and renaming a member does not change
  // them. ShowContent2 is overloaded, so the cast picks the version without parameters.
  t.Field("content1", &PopupManager::content1)
      .Field("content2", &PopupManager::content2)
      .Field("content3", &PopupManager::content3)
      .Field("claimButton", &PopupManager::claimButton)
      .Field("coin", &PopupManager::coin)
      .Field("start", &PopupManager::start)
      .Field("end", &PopupManager::end)
      .Field("coinTxt", &PopupManager::coinTxt)
      .Field("coinHomeTxt", &PopupManager::coinHomeTxt)
      .Field("randomCoinTxt", &PopupManager::randomCoinTxt)
      .Field("content3Img", &PopupManager::content3Img)
      .Field("_internetDailog", &PopupManager::internetDialog)
      .Method("ClaimClick", &PopupManager::ClaimClick)
      .Method("SetNullOnClaim", &PopupManager::SetNullOnClaim)
      .Method("ShowContent2", static_cast<void (PopupManager::*)()>(&PopupManager::ShowContent2))
      .Method("HideContent2", &PopupManager::HideContent2)
      .Method("ShowReward", &PopupManager::ShowReward)
      .Method("Hidecontent3", &PopupManager::HideContent3)
      .Method("GoToWifiSetting", &PopupManager::GoToWifiSetting);
}

namespace {
// Should stay a multiple of kFlyingCoins: the counter rises by the integer quotient, 50 / 10 = 5
// per coin. With 3 coins it would rise by 16 and stop at +48 while 50 are paid.
constexpr int kRewardCoins = 50;
constexpr int kFlyingCoins = 10;

void SetDrawing(bool canDraw) {
  if (auto* gm = GameManager::Instance.get()) gm->CanDraw = canDraw;
}
}  // namespace

void PopupManager::Awake() {
  for (auto* content : {&content1, &content2, &content3}) SetActiveIfPresent(*content, false);
}

void PopupManager::LateUpdate() {
  auto* ads = IronSourceAdsManager::Instance.get();
  // While the check is off nothing touches the dialog, so it stays as it was last set.
  if (ads && ads->HadInternetCheck()) InternetChecking();
}

void PopupManager::InternetChecking() {
  isShowInternetDialog = !ink::Platform::IsInternetReachable();
  SetActiveIfPresent(internetDialog, isShowInternetDialog);
}

void PopupManager::OnShow(int t, std::function<void()> callback) {
  OnClaimComplete = std::move(callback);
  // For t below 1 the label keeps its earlier text, but the popup still opens.
  if (t >= 1)
    if (auto* label = randomCoinTxt.get()) label->text = "+" + std::to_string(t);
  SetActiveIfPresent(content1, true);
  if (auto* button = claimButton.get()) {
    ink::Transform* tr = &button->transform;
    // Also undoes the scale of 0 that BounceClaimButtonOut leaves behind.
    tr->SetLocalScale({0.5f, 0.5f, 0.5f});
    ink::DOScale(*tr, 1.1f, 0.25f).OnComplete([tr] { ink::DOScale(*tr, 1.0f, 0.1f); });
  }
}

// The claim button's goodbye: a short shake, then it shrinks away.
void PopupManager::BounceClaimButtonOut(std::function<void()> then) {
  auto* button = claimButton.get();
  // With no button to animate, the follow-up runs at once, so a claim still goes through.
  if (!button) {
    if (then) then();
    return;
  }
  ink::Transform* tr = &button->transform;
  ink::DOShakeInPlace(*button, 0.1f, 0.1f, 10, 20).OnComplete([tr, then] {
    ink::DOScale(*tr, 0.0f, 0.2f).OnComplete([then] {
      if (then) then();
    });
  });
}

void PopupManager::ClaimClick() {
  PlayClickSound();
  // A second tap during the claim's animation would pay the reward twice.
  if (claiming_) return;
  claiming_ = true;
  ink::Ref<PopupManager> self(this);
  // The action waits for the shake and the shrink, about 0.3 s; if the manager is gone by then, it
  // does not run.
  BounceClaimButtonOut([self] {
    auto* p = self.get();
    if (!p) return;
    p->claiming_ = false;
    // A copy: the action may open the popup again and replace itself.
    if (auto action = p->OnClaimComplete) action();
    SetActiveIfPresent(p->content1, false);
  });
}

void PopupManager::SetNullOnClaim() { OnClaimComplete = nullptr; }

void PopupManager::ShowContent2(std::function<void()> callback) {
  OnClaimComplete = std::move(callback);
  SetActiveIfPresent(content2, true);
  PlayClickSound();
  ShowCoins(coinTxt);
  // Drawing goes off when the button's animation ends, not when the popup opens.
  BounceClaimButtonOut([] { SetDrawing(false); });
}

void PopupManager::HideContent2() {
  PlayClickSound();
  SetActiveIfPresent(content2, false);
}

void PopupManager::ShowReward() {
  PlayClickSound();
  auto* ads = IronSourceAdsManager::Instance.get();
  if (!ads) return;
  ink::Ref<PopupManager> self(this);
  // The answer arrives through a callback, by which time the manager may be gone, hence the
  // handle. Without a reward the player gets a refusal and no coins.
  ads->ShowReward([self](bool rewarded) {
    if (!rewarded) return Refuse(kNoVideoRefusal);
    if (auto* p = self.get()) p->StartCoroutine(p->IE_SpawnCoin());
  });
}

ink::Routine PopupManager::IE_SpawnCoin() {
  // A display-only count: from a balance of 120 the label shows 125, 130 and so on up to 170,
  // while the stored balance is still 120.
  int running = Coins::Balance();
  for (int i = 0; i < kFlyingCoins; ++i) {
    FlyCoin(coin, gameObject()->transform, start, end);
    // Saturating, so a balance near the int limit stays there instead of overflowing.
    running = ink::SaturatingAdd(running, kRewardCoins / kFlyingCoins);
    if (auto* label = coinTxt.get()) label->text = std::to_string(running);
    // Every second coin sounds: 5 hits for 10 coins.
    if (i % 2 == 0) SoundController::PlaySoundEffect(&SoundController::HitCoin);
    co_await ink::WaitForSeconds(0.1);
  }
  // The one real payment, made in full after the last coin; its result is what the event carries.
  const int balance = Coins::Add(kRewardCoins);
  co_await ink::WaitForSeconds(0.1);
  ShowCoins(coinHomeTxt);
  EventDispatcher::Instance()->PostEvent(EventID::CoinsChanged, balance);
  SetActiveIfPresent(content2, false);
  SetDrawing(true);
}

void PopupManager::ShowContent3(std::shared_ptr<ink::Sprite> spr) {
  SetActiveIfPresent(content3, true);
  if (auto* img = content3Img.get()) img->sprite = std::move(spr);
  if (auto* popup = content3.get()) {
    popup->transform.SetLocalScale({0.5f, 0.5f, 0.5f});
    ink::DOScale(popup->transform, 1.0f, 0.3f);
  }
}

void PopupManager::HideContent3() {
  PlayClickSound();
  SetActiveIfPresent(content3, false);
}

void PopupManager::GoToWifiSetting() {
  ink::Platform::OpenWifiSettings();
  // Where no settings screen opens (a desktop), the tap still answers: the dialog looks
  // again at once and, still offline, says so.
  InternetChecking();
  // Reads the flag that the check just above has refreshed.
  if (isShowInternetDialog) Refuse("Check your connection");
}
