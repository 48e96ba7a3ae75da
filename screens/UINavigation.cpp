/*
 * Shows and hides the game's panels and runs the timed changes between them. Awake subscribes to
 * the event bus, so a level's end leads through ShowResultPanel to IE_ShowResult, which reads the
 * outcome from GameManager after a wait. Screen changes go through IE_Fade, which calls back at
 * full cover so that the switch is not seen. The click handlers share multiTouch with the fade:
 * many of them return at once while it is set.
 */
#include "screens/UINavigation.h"

#include <string>

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"
#include "vocabulary/Data.h"
#include "vocabulary/EventDispatcher.h"
#include "flow/GameManager.h"
#include "vocabulary/SetActiveIfPresent.h"
#include "vocabulary/ShowCoins.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/ConfirmPopup.h"
#include "meta/PopupManager.h"
#include "meta/Setting.h"
#include "screens/LevelPreviews.h"
#include "screens/ResultUIManager.h"
#include "screens/TipCard.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER(UINavigation)
void UINavigation::Reflect(ink::TypeBuilder<UINavigation>& t) {
  // The strings are the names the scene binds to, so they stay as they are even where the member
  // is spelled differently, as with "dogeSkeleton" or "BackSselectLevelClick". SkipLevelClick has
  // two overloads; the cast picks the one without arguments.
  t.Field("homePanel", &UINavigation::homePanel)
      .Field("selectLevelPanel", &UINavigation::selectLevelPanel)
      .Field("gamePlayPanel", &UINavigation::gamePlayPanel)
      .Field("settingPanel", &UINavigation::settingPanel)
      .Field("resultPanel", &UINavigation::resultPanel)
      .Field("fadePanel", &UINavigation::fadePanel)
      .Field("shopPanel", &UINavigation::shopPanel)
      .Field("dogeSkeleton", &UINavigation::dogSkeleton)
      .Field("coinHomeTxt", &UINavigation::coinHomeTxt)
      .Field("coinGamePlayTxt", &UINavigation::coinGamePlayTxt)
      .Field("buttonsIngame", &UINavigation::buttonsIngame)
      .Field("popup", &UINavigation::popup)
      .Field("setting", &UINavigation::setting)
      .Field("confirm", &UINavigation::confirm)
      .Field("tipCard", &UINavigation::tipCard)
      .Field("IstestMode", &UINavigation::isTestMode)
      .Method("ShowSkeleton", &UINavigation::ShowSkeleton)
      .Method("PlayClick", &UINavigation::PlayClick)
      .Method("SelectLevelClick", &UINavigation::SelectLevelClick)
      .Method("LevelSelected", &UINavigation::LevelSelected)
      .Method("NextLevel", &UINavigation::NextLevel)
      .Method("ShowShopClick", &UINavigation::ShowShopClick)
      .Method("SettingClick", &UINavigation::SettingClick)
      .Method("AddCoinClick", &UINavigation::AddCoinClick)
      .Method("BackSselectLevelClick", &UINavigation::BackSelectLevelClick)
      .Method("BackGamePlayClick", &UINavigation::BackGamePlayClick)
      .Method("HomeClick", &UINavigation::HomeClick)
      .Method("ReplayInGameClick", &UINavigation::ReplayInGameClick)
      .Method("ReplayOnResultClick", &UINavigation::ReplayOnResultClick)
      .Method("NextLevelClick", &UINavigation::NextLevelClick)
      .Method("SkipLevelClick", static_cast<void (UINavigation::*)()>(&UINavigation::SkipLevelClick))
      .Method("HomeInGameClick", &UINavigation::HomeInGameClick)
      .Method("ClearData", &UINavigation::ClearData);
}

ink::Ref<UINavigation> UINavigation::Instance;

namespace {
constexpr float kGrey = 0.5f;
constexpr int kFadeSteps = 10;
}  // namespace

void UINavigation::Awake() {
  // Navigator::Instance is shared only when the claim on Instance succeeds.
  if (ClaimInstance(Instance, this)) ShareInstance(Navigator::Instance, this);
  // The handlers hold this reference instead of a bare this and test it at each event, so an event
  // that finds no navigator leaves the screens alone.
  ink::Ref<UINavigation> self(this);
  EventDispatcher* bus = EventDispatcher::Instance();
  // The payload must hold exactly an int, here and for CoinsChanged: any_cast throws on any other
  // type.
  levelEnded_ = bus->Subscribe(EventID::LevelEnded, [self](const std::any& stars) {
    if (auto* nav = self.get()) nav->ShowResultPanel(std::any_cast<int>(stars));
  });
  coinsChanged_ = bus->Subscribe(EventID::CoinsChanged, [self](const std::any& coins) {
    if (auto* nav = self.get()) nav->SetCoinInGame(std::any_cast<int>(coins));
  });
  skinChanged_ = bus->Subscribe(EventID::SkinChanged, [self](const std::any&) {
    if (auto* nav = self.get()) nav->ShowSkeleton();
    LevelPreviews::Clear();  // the grid's dogs wear the new skin
  });
}

void UINavigation::Start() { Init(); }

// Sets every panel one way or the other, so the first screen does not depend on what the scene
// left active.
void UINavigation::Init() {
  SoundController::PlayBackgroundSound(&SoundController::BGHomeMusic, true);
  SetActiveIfPresent(homePanel, true);
  SetActiveIfPresent(dogSkeleton, true);
  for (auto* panel : {&selectLevelPanel, &gamePlayPanel, &settingPanel, &fadePanel, &resultPanel, &shopPanel})
    SetActiveIfPresent(*panel, false);
  ShowCoins(coinHomeTxt);
}

// levelInPlay is tested once, when the event arrives, and not again after the wait.
// ReplayInGameClick drops a pending result by stopping the coroutines.
void UINavigation::ShowResultPanel(int star) {
  const GameManager* gm = GameManager::Instance.get();
  if (gm && gm->levelInPlay) StartCoroutine(IE_ShowResult(star));
}

// False means a button is near. For a button at (2, 3), the point (2.5, 3) is 0.5 away and gives
// false, while (3, 3) is 1 away and passes. Only x and y count, and an empty list gives true.
bool UINavigation::IsOverButton(ink::Vec3 input) const {
  for (auto& ref : buttonsIngame) {
    auto* button = ref.get();
    if (!button) continue;
    if (ink::Distance(button->transform.position().xy(), input.xy()) < 0.7f) return false;
  }
  return true;
}

void UINavigation::SetCoinInGame(int value) {
  if (auto* label = coinGamePlayTxt.get()) label->text = std::to_string(value);
}

void UINavigation::ShowSkeleton() { SetActiveIfPresent(dogSkeleton, true); }

// The coin label is filled from the store here, with 0 when nothing is stored; later changes reach
// it through CoinsChanged.
void UINavigation::StartLevel(int index) {
  ShowGameplay();
  if (auto* gm = GameManager::Instance.get()) gm->Play(index, true);
  if (auto* label = coinGamePlayTxt.get()) label->text = std::to_string(ink::Prefs::GetInt(Data::GAME_COIN, 0));
}

void UINavigation::StartLevelFile(const std::string& file, const std::string& text) {
  ShowGameplay();
  if (auto* gm = GameManager::Instance.get()) gm->PlayFile(file, text);
  if (auto* label = coinGamePlayTxt.get()) label->text = std::to_string(ink::Prefs::GetInt(Data::GAME_COIN, 0));
}

// Leaves the settings, shop and fade panels as they are.
void UINavigation::ShowGameplay() {
  for (auto* p : {&homePanel, &dogSkeleton, &selectLevelPanel, &resultPanel}) SetActiveIfPresent(*p, false);
  SetActiveIfPresent(gamePlayPanel, true);
}

// Ten waits each way: nominally 0.1 s to cover and 0.05 s to clear, with the lock held by the
// fade.
void UINavigation::FadeScreen(std::function<void()> callback) {
  StartCoroutine(IE_Fade(std::move(callback), 0.01, 0.005, true));
}

// Slower, nominally 0.3 s and 0.2 s, and the fade leaves the lock alone: ReplayInGameClick takes
// it beforehand and frees it in its callback.
void UINavigation::FadeScreenToReplay(std::function<void()> callback) {
  StartCoroutine(IE_Fade(std::move(callback), 0.03, 0.02, false));
}

// Does nothing unless fadePanel carries an Image.
void UINavigation::SetCoverAlpha(float alpha) {
  auto* cover = fadePanel.get();
  auto* image = cover ? cover->GetComponent<ink::Image>() : nullptr;
  if (image) image->color = ink::Color{kGrey, kGrey, kGrey, alpha};
}

// With holdLock the lock is taken before the first wait and freed after the last step. A callback
// may free it sooner, as OpenLevel's does, and then clicks count again while the cover is still
// clearing.
ink::Routine UINavigation::IE_Fade(std::function<void()> callback, double riseWait, double fallWait,
                                   bool holdLock) {
  if (holdLock) multiTouch = true;
  // A fade cut short by StopAllCoroutines leaves its last alpha on the image, so it is zeroed
  // before the cover is shown.
  SetCoverAlpha(0);
  SetActiveIfPresent(fadePanel, true);
  // Alphas 0.1 .. 1.0 rising, 0.9 .. 0.0 falling, one step per wait.
  for (int step = 1; step <= kFadeSteps; ++step) {
    SetCoverAlpha(static_cast<float>(step) / kFadeSteps);
    co_await ink::WaitForSeconds(riseWait);
  }
  // Fully covered: the screens are switched here.
  if (callback) callback();
  for (int step = kFadeSteps - 1; step >= 0; --step) {
    SetCoverAlpha(static_cast<float>(step) / kFadeSteps);
    co_await ink::WaitForSeconds(fallWait);
  }
  SetActiveIfPresent(fadePanel, false);
  if (holdLock) multiTouch = false;
}

// The manager and its stage are looked up after the wait, so the result reflects the state at that
// moment. Without a manager, or in a stage other than win or lose, the panel opens but is not
// filled in.
ink::Routine UINavigation::IE_ShowResult(int star) {
  co_await ink::WaitForSeconds(1.0);
  SoundController::StopSoundEffect();
  SetActiveIfPresent(resultPanel, true);
  auto* gm = GameManager::Instance.get();
  // BackGamePlayClick and HomeClick refuse while this is false, so the player can leave from here
  // on.
  if (gm) gm->CanBackGame = true;
  SoundController::StopSoundEffect();

  const GameStage stage = gm ? gm->gameStage : GameStage::idle;
  auto* ads = IronSourceAdsManager::Instance.get();
  auto* panel = resultPanel.get();
  auto* result = panel ? panel->GetComponent<ResultUIManager>() : nullptr;
  if (stage == GameStage::lose) {
    if (ads) ads->ShowInterstitial();
    SoundController::PlaySoundEffect(&SoundController::GameLoseSound);
    if (result) result->Init(false, star);
  } else if (stage == GameStage::win) {
    const int current = ink::Prefs::GetInt(Data::CURRENT_LEVEL, 0);
    const int rateAfter = ink::Prefs::GetInt(Data::FIREBASE_LEVEL_SHOW_RATE_CONFIG, 0);
    // The stored level counts from 0 and the setting from 1: a setting of 5 matches when
    // CURRENT_LEVEL is 4. The default 0 matches no level from 0 up. On a match the rating popup
    // takes the place of the interstitial.
    if (rateAfter == current + 1) {
      if (auto* p = popup.get()) p->gameObject()->SetActive(true);
      if (auto* s = setting.get()) s->ShowRatePopup();
    } else if (ads) {
      ads->ShowInterstitial();
    }
    // Played after both StopSoundEffect calls above, which would otherwise cut it off.
    SoundController::PlaySoundEffect(&SoundController::GameWinSound);
    if (result) result->Init(true, star);
  }
}
