#include "services/ShowAdTest.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER(ShowAdTest)
void ShowAdTest::Reflect(ink::TypeBuilder<ShowAdTest>& t) {
  t.Field("_adInter", &ShowAdTest::_adInter)
      .Field("_closeAdInterButton", &ShowAdTest::_closeAdInterButton)
      .Field("_adReward", &ShowAdTest::_adReward)
      .Field("_receiveAdRewardButton", &ShowAdTest::_receiveAdRewardButton)
      .Field("_closeAdRewardButton", &ShowAdTest::_closeAdRewardButton)
      .Field("_messAdRewardText", &ShowAdTest::_messAdRewardText)
      .Field("_adBanner", &ShowAdTest::_adBanner)
      .Method("CloseAdInter", &ShowAdTest::CloseAdInter)
      .Method("ReciveReward", &ShowAdTest::ReceiveReward)
      .Method("CloseAdReward", &ShowAdTest::CloseAdReward);
}

namespace {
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
  Wire(_closeAdInterButton, this, &ShowAdTest::CloseAdInter);
  Wire(_closeAdRewardButton, this, &ShowAdTest::CloseAdReward);
  Wire(_receiveAdRewardButton, this, &ShowAdTest::ReceiveReward);
  SetShown(_adBanner, false);
  SetShown(_adInter, false);
  SetShown(_adReward, false);
}

void ShowAdTest::AdBannerNegative(bool isShow) {
  SetShown(_adBanner, isShow);
  ink::Log::Info("===========> Show Banner");
}

void ShowAdTest::ShowAdInter(std::function<void()> callback) {
  SetShown(_adInter, true);
  _ad_Inter_Action = std::move(callback);
}

void ShowAdTest::CloseAdInter() {
  SetShown(_adInter, false);
  // Run a copy: the action may show the interstitial again and replace the held one.
  if (auto action = _ad_Inter_Action) action();
  if (IronSourceAdsManager* pacing = IronSourceAdsManager::Instance.get()) pacing->StoreSecondOfAdsInterTime();
}

void ShowAdTest::ShowAdReward(std::function<void(bool)> callback) {
  SetShown(_adReward, true);
  if (ink::Text* t = _messAdRewardText.get()) t->text = "NO Reward";
  _isRewardReceived = false;
  _ad_Reward_Action = std::move(callback);
}

void ShowAdTest::ReceiveReward() {
  _isRewardReceived = true;
  if (ink::Text* t = _messAdRewardText.get()) t->text = "Success";
}

void ShowAdTest::CloseAdReward() {
  SetShown(_adReward, false);
  auto held = std::exchange(_ad_Reward_Action, nullptr);
  if (held) held(_isRewardReceived);
}
