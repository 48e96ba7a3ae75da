/*
 * Plays the three ad types with objects of the scene. Showing an ad activates its object and keeps
 * the caller's callback; closing it hides the object and runs that callback, and for a rewarded
 * video the receive button sets the flag the callback is handed. Awake connects the three buttons
 * to the same public methods and hides the ads. Unset references are skipped, so a partly filled
 * panel still runs.
 */
#include "services/ShowAdTest.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER(ShowAdTest)
void ShowAdTest::Reflect(ink::TypeBuilder<ShowAdTest>& t) {
  t.Field("_adInter", &ShowAdTest::adInter)
      .Field("_closeAdInterButton", &ShowAdTest::closeAdInterButton)
      .Field("_adReward", &ShowAdTest::adReward)
      .Field("_receiveAdRewardButton", &ShowAdTest::receiveAdRewardButton)
      .Field("_closeAdRewardButton", &ShowAdTest::closeAdRewardButton)
      .Field("_messAdRewardText", &ShowAdTest::messAdRewardText)
      .Field("_adBanner", &ShowAdTest::adBanner)
      .Method("CloseAdInter", &ShowAdTest::CloseAdInter)
      .Method("ReciveReward", &ShowAdTest::ReceiveReward)
      .Method("CloseAdReward", &ShowAdTest::CloseAdReward);
}

namespace {
// The listener keeps a reference and looks the panel up at each click, so a click that finds no
// panel does nothing.
void Wire(const ink::Ref<ink::Button>& button, ink::Ref<ShowAdTest> panel, void (ShowAdTest::*action)()) {
  if (ink::Button* b = button.get())
    b->onClick.AddListener([panel, action] {
      if (ShowAdTest* p = panel.get()) (p->*action)();
    });
}

void SetShown(const ink::Ref<ink::GameObject>& g, bool shown) {
  if (ink::GameObject* o = g.get()) o->SetActive(shown);
}
}  // namespace

void ShowAdTest::Awake() {
  Wire(closeAdInterButton, this, &ShowAdTest::CloseAdInter);
  Wire(closeAdRewardButton, this, &ShowAdTest::CloseAdReward);
  Wire(receiveAdRewardButton, this, &ShowAdTest::ReceiveReward);
  SetShown(adBanner, false);
  SetShown(adInter, false);
  SetShown(adReward, false);
}

void ShowAdTest::AdBannerNegative(bool isShow) {
  SetShown(adBanner, isShow);
  ink::Log::Info("===========> Show Banner");
}

void ShowAdTest::ShowAdInter(std::function<void()> callback) {
  SetShown(adInter, true);
  _ad_Inter_Action = std::move(callback);
}

void ShowAdTest::CloseAdInter() {
  SetShown(adInter, false);
  // Run a copy: the action may show the interstitial again and replace the held one.
  if (auto action = _ad_Inter_Action) action();
  if (IronSourceAdsManager* pacing = IronSourceAdsManager::Instance.get()) pacing->StoreSecondOfAdsInterTime();
}

void ShowAdTest::ShowAdReward(std::function<void(bool)> callback) {
  SetShown(adReward, true);
  if (ink::Text* t = messAdRewardText.get()) t->text = "NO Reward";
  // Cleared at every show, so a reward taken in an earlier video cannot answer for this one.
  isRewardReceived_ = false;
  _ad_Reward_Action = std::move(callback);
}

void ShowAdTest::ReceiveReward() {
  isRewardReceived_ = true;
  if (ink::Text* t = messAdRewardText.get()) t->text = "Success";
}

void ShowAdTest::CloseAdReward() {
  SetShown(adReward, false);
  // Emptied before the call: a second close answers nobody, and a callback that shows another
  // rewarded video keeps the one it just set.
  auto held = std::exchange(_ad_Reward_Action, nullptr);
  if (held) held(isRewardReceived_);
}
