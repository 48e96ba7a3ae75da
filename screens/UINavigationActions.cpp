// The navigator's control handlers: moving between home, level selection, gameplay
// and result, replays, the next level and the rewarded skip; the settings, shop and
// add-coins controls.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "audio/SoundController.h"
#include "vocabulary/Data.h"
#include "vocabulary/GameStage.h"
#include "flow/GameManager.h"
#include "vocabulary/LevelSource.h"
#include "vocabulary/MyLevels.h"
#include "vocabulary/Refusal.h"
#include "vocabulary/SetActiveIfPresent.h"
#include "vocabulary/ShowCoins.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "meta/ConfirmPopup.h"
#include "meta/PopupManager.h"
#include "meta/Setting.h"
#include "screens/TipCard.h"
#include "screens/UINavigation.h"
#include "services/DataRemoteFirebase.h"
#include "services/IronSourceAdsManager.h"

namespace {
void Click() {
  if (auto* s = SoundController::Instance.get()) s->SoundButtonClick();
}
void Interstitial() {
  if (auto* ads = IronSourceAdsManager::Instance.get()) ads->ShowInterstitial();
}
GameManager* Game() { return GameManager::Instance.get(); }
void DestroyLevel() {
  if (auto* gm = Game()) gm->DestroyOldLevel();
}
// Plays `source`; a level whose template is missing or broken must not leave an empty
// gameplay screen behind the fade, so the player is taken to the level grid instead.
void LoadLevel(UINavigation& nav, const LevelSource& source, bool sendEvent) {
  GameManager* gm = Game();
  if (!gm) return;
  if (source.IsFile())
    gm->PlayFile(source.file, source == gm->CurrentSource() ? gm->CurrentText() : "");  // a replay of an edit replays the edit
  else
    gm->Play(source.index, sendEvent);
  if (ink::GameObject* level = gm->CurrentLevel()) {
    // Only here, on the player's way into a level: headless runs start levels directly.
    if (TipCard* tips = nav.tipCard.get()) tips->ShowFor(*level);
    return;
  }
  ink::Log::Warning((source.IsFile() ? "level " : "level " + std::to_string(source.index + 1) + " (") +
                    source.Name() + (source.IsFile() ? "" : ")") + " cannot be played; back to the level grid");
  // No countdown, no result for a level that is not there.
  if (GameManager* current = Game()) current->levelInPlay = false;
  for (auto* p : {&nav.homePanel, &nav.dogSkeleton, &nav.gamePlayPanel, &nav.resultPanel})
    SetActiveIfPresent(*p, false);
  SetActiveIfPresent(nav.selectLevelPanel, true);
  SoundController::PlayBackgroundSound(&SoundController::BGHomeMusic, true);
}
// The level played again: the one in play, a file or the campaign's current one.
LevelSource Current() {
  GameManager* gm = Game();
  if (gm && gm->CurrentSource().IsFile()) return gm->CurrentSource();
  return LevelSource::Campaign(ink::Prefs::GetInt(Data::CURRENT_LEVEL, 0));
}
// The level after the current one: the campaign's next, or the next of the player's
// levels (none after the last).
std::optional<LevelSource> Next() {
  const LevelSource now = Current();
  if (!now.IsFile()) return LevelSource::Campaign(ink::SaturatingAdd(now.index, 1));
  const std::vector<std::string> mine = MyLevels::List();
  auto at = std::find(mine.begin(), mine.end(), now.file);
  if (at == mine.end() || ++at == mine.end()) return std::nullopt;
  return LevelSource::File(*at);
}
// The player's levels end on their page of the level grid.
void OpenGrid(UINavigation& nav) {
  DestroyLevel();
  for (auto* p : {&nav.homePanel, &nav.dogSkeleton, &nav.gamePlayPanel, &nav.resultPanel})
    SetActiveIfPresent(*p, false);
  SetActiveIfPresent(nav.selectLevelPanel, true);
  SoundController::PlayBackgroundSound(&SoundController::BGHomeMusic, true);
}
// Both next-level handlers show the same thing once the cover is up; only their sounds differ.
void OpenNextLevel(UINavigation& nav) {
  const std::optional<LevelSource> next = Next();
  if (!next) return OpenGrid(nav);
  SetActiveIfPresent(nav.resultPanel, false);
  SetActiveIfPresent(nav.gamePlayPanel, true);
  ShowCoins(nav.coinGamePlayTxt);
  DestroyLevel();
  LoadLevel(nav, *next, true);
}
}  // namespace

void UINavigation::PlayClick() {
  if (multiTouch) return;
  multiTouch = true;
  Click();
  if (!ink::Prefs::HasKey(Data::CURRENT_LEVEL)) ink::Prefs::SetInt(Data::CURRENT_LEVEL, 0);
  if (!ink::Prefs::HasKey(Data::PASS_LEVEL)) ink::Prefs::SetInt(Data::PASS_LEVEL, 0);
  FadeScreen([this] {
    SetActiveIfPresent(homePanel, false);
    SetActiveIfPresent(dogSkeleton, false);
    SetActiveIfPresent(gamePlayPanel, true);
    LoadLevel(*this, LevelSource::Campaign(ink::Prefs::GetInt(Data::PASS_LEVEL, 0)), true);
    ShowCoins(coinGamePlayTxt);
    multiTouch = false;
  });
}

void UINavigation::SelectLevelClick() {
  if (multiTouch) return;
  Click();
  FadeScreen([this] {
    SetActiveIfPresent(selectLevelPanel, true);
    for (auto* p : {&gamePlayPanel, &resultPanel, &homePanel, &dogSkeleton}) SetActiveIfPresent(*p, false);
    DestroyLevel();
    SoundController::StopBackgroundSound();
    SoundController::StopSoundEffect();
  });
}

void UINavigation::LevelSelected(int index) { OpenLevel(LevelSource::Campaign(index)); }

void UINavigation::LevelFileSelected(const std::string& file) { OpenLevel(LevelSource::File(file)); }

void UINavigation::OpenLevel(const LevelSource& source) {
  if (multiTouch) return;
  multiTouch = true;
  Click();
  FadeScreen([this, source] {
    for (auto* p : {&homePanel, &selectLevelPanel, &dogSkeleton}) SetActiveIfPresent(*p, false);
    SetActiveIfPresent(gamePlayPanel, true);
    LoadLevel(*this, source, true);
    ShowCoins(coinGamePlayTxt);
    multiTouch = false;
  });
}

void UINavigation::BackSelectLevelClick() {
  if (multiTouch) return;
  Click();
  FadeScreen([this] {
    SetActiveIfPresent(homePanel, true);
    SetActiveIfPresent(dogSkeleton, true);
    SetActiveIfPresent(selectLevelPanel, false);
    ShowCoins(coinHomeTxt);
  });
}

void UINavigation::BackGamePlayClick() {
  if (multiTouch) return;
  multiTouch = true;
  Click();
  // Just won or lost, the result screen not up yet: stay.
  if (auto* gm = Game(); gm && !gm->CanBackGame) {
    multiTouch = false;
    return;
  }
  // The level is being left: a countdown still running must not end in a result
  // screen over the level grid.
  if (GameManager* gm = Game()) gm->levelInPlay = false;
  FadeScreen([this] {
    SoundController::PlayBackgroundSound(&SoundController::BGHomeMusic, true);
    DestroyLevel();
    for (auto* p : {&homePanel, &dogSkeleton, &gamePlayPanel}) SetActiveIfPresent(*p, false);
    SetActiveIfPresent(selectLevelPanel, true);
    SetActiveIfPresent(resultPanel, false);
    multiTouch = false;
  });
}

void UINavigation::HomeClick() {
  auto* gm = Game();
  if (multiTouch || (gm && !gm->CanBackGame)) return;
  SoundController::StopSoundEffect();
  Click();
  Interstitial();
  if (gm) gm->levelInPlay = false;
  DestroyLevel();
  FadeScreen([this] {
    SoundController::PlayBackgroundSound(&SoundController::BGHomeMusic, true);
    SetActiveIfPresent(homePanel, true);
    SetActiveIfPresent(dogSkeleton, true);
    for (auto* p : {&selectLevelPanel, &gamePlayPanel, &resultPanel}) SetActiveIfPresent(*p, false);
    ShowCoins(coinHomeTxt);
  });
}

void UINavigation::HomeInGameClick() {
  GameManager* gm = Game();
  if (multiTouch || (gm && !gm->CanBackGame)) return;
  // A line drawn and the level not yet decided: leaving throws the try away, so ask.
  const bool lineAtStake = gm && gm->GetDrawObject() && gm->gameStage == GameStage::playing;
  ConfirmPopup* ask = confirm.get();
  if (!lineAtStake || !ask) return HomeClick();
  Click();
  ink::Ref<UINavigation> self(this);
  ask->Ask("LEAVE THE LEVEL?", "Your line is lost\nand the level starts over.", "LEAVE", [self] {
    if (auto* nav = self.get()) nav->HomeClick();
  });
}

void UINavigation::ReplayInGameClick() {
  if (multiTouch) return;
  StopAllCoroutines();  // a pending result routine, a fade in progress
  multiTouch = true;
  if (GameManager* gm = Game()) gm->replayUnderWay = true;
  Interstitial();
  if (auto* gm = Game()) gm->StopBeeSound();
  SoundController::StopSoundEffect();
  Click();
  SetActiveIfPresent(resultPanel, false);
  FadeScreenToReplay([this] {
    DestroyLevel();
    LoadLevel(*this, Current(), false);
    multiTouch = false;
  });
}

void UINavigation::ReplayOnResultClick() {
  Click();
  Interstitial();
  SoundController::StopSoundEffect();
  SoundController::PlayBackgroundSound(&SoundController::BGGamePlayMusic, true);
  FadeScreen([this] {
    SetActiveIfPresent(resultPanel, false);
    SetActiveIfPresent(gamePlayPanel, true);
    DestroyLevel();
    LoadLevel(*this, Current(), true);
  });
}

void UINavigation::NextLevelClick() {
  if (multiTouch) return;
  SoundController::StopSoundEffect();
  Click();
  SoundController::PlayBackgroundSound(&SoundController::BGGamePlayMusic, true);
  FadeScreen([this] { OpenNextLevel(*this); });
}

void UINavigation::NextLevel(bool) {
  if (multiTouch) return;
  Click();
  SoundController::StopSoundEffect();  // cuts the click off
  SoundController::PlayBackgroundSound(&SoundController::BGGamePlayMusic, true);
  FadeScreen([this] { OpenNextLevel(*this); });
}

void UINavigation::SkipLevelClick(bool) {
  if (auto* s = SoundController::Instance.get()) SoundController::StopSoundEffect(s->BeeSound);
  Click();
  auto* ads = IronSourceAdsManager::Instance.get();
  if (!ads) return;
  ink::Ref<UINavigation> self(this);
  ads->ShowReward([self](bool rewarded) {
    UINavigation* nav = self.get();
    GameManager* gm = Game();
    if (!rewarded) return Refuse(kNoVideoRefusal);
    if (!nav || !gm) return;
    // A level of the player's own is no campaign progress: skipping it only moves on.
    if (gm->CurrentSource().IsFile())
      nav->FadeScreenToReplay([nav] {
        OpenNextLevel(*nav);
        nav->multiTouch = false;
      });
    else
      nav->SkipLevel(gm->GetCurrentLevelIndex());
  });
}

// The skipped level counted as passed with one star, and the next one unlocked: one step.
void UINavigation::StoreSkip(int c) {
  ink::Prefs::Transaction step;
  if (ink::Prefs::GetInt(Data::LevelKey(c), 0) <= 0) ink::Prefs::SetInt(Data::LevelKey(c), 1);
  if (!ink::Prefs::HasKey(Data::LevelKey(c + 1))) ink::Prefs::SetInt(Data::LevelKey(c + 1), 0);
  if (!ink::Prefs::HasKey(Data::PASS_LEVEL)) ink::Prefs::SetInt(Data::PASS_LEVEL, 0);
  const int pass = ink::Prefs::GetInt(Data::PASS_LEVEL, 0);
  if (c + 1 >= pass) ink::Prefs::SetInt(Data::PASS_LEVEL, pass >= Data::TOTAL_LEVEL - 1 ? Data::TOTAL_LEVEL - 1 : c + 1);
}

void UINavigation::SkipLevel(int c) {
  StoreSkip(c);
  SetActiveIfPresent(resultPanel, false);
  FadeScreenToReplay([this, c] {
    DestroyLevel();
    LoadLevel(*this, LevelSource::Campaign(c + 1), false);
    multiTouch = false;
  });
}

void UINavigation::SettingClick(ink::GameObject* settingBtn) {
  if (multiTouch) return;
  multiTouch = true;
  Click();
  if (settingBtn) {
    // A full turn each time: the last spin left it at 360, which is where it started.
    settingBtn->transform.SetLocalRotation(std::fmod(settingBtn->transform.localRotation(), 360.0f));
    ink::DORotate(settingBtn->transform, 360, 0.2f, ink::RotateMode::FastBeyond360);
  }
  ink::GameObject* panel = settingPanel.get();
  ink::Transform* body = panel && panel->transform.childCount() > 0 ? panel->transform.GetChild(0) : nullptr;
  if (!body) {  // nothing to pop in: open what there is and let go
    SetActiveIfPresent(settingPanel, true);
    multiTouch = false;
    return;
  }
  body->SetLocalScale({0, 0, 0});
  panel->SetActive(true);
  ink::Ref<UINavigation> self(this);
  ink::DOScale(*body, 1.1f, 0.2f).OnComplete([body, self] {
    ink::DOScale(*body, 1.0f, 0.05f).OnComplete([self] {
      if (auto* nav = self.get()) nav->multiTouch = false;
    });
  });
}

void UINavigation::ShowShopClick() {
  if (multiTouch) return;
  multiTouch = true;
  Click();
  SetActiveIfPresent(shopPanel, true);
  SetActiveIfPresent(dogSkeleton, false);
  multiTouch = false;
}

void UINavigation::AddCoinClick() {
  if (multiTouch) return;
  Click();
  if (auto* p = popup.get()) p->ShowContent2();
}

void UINavigation::StopLevel() {
  if (GameManager* gm = Game()) gm->levelInPlay = false;
  OpenGrid(*this);
  multiTouch = false;
}

void UINavigation::ClearData() {
  Click();
  ConfirmPopup* ask = confirm.get();
  if (!ask) {
    ink::Log::Warning("the scene has no confirmation popup; progress is not reset without asking");
    return;
  }
  ink::Ref<UINavigation> self(this);
  ask->Ask("RESET PROGRESS?", "Every level, star, coin and skin\nyou have won is lost for good.\nYour settings stay.",
           "RESET", [self] {
             EraseProgress();
             UINavigation* nav = self.get();
             if (!nav) return;
             ShowCoins(nav->coinHomeTxt);
             ShowCoins(nav->coinGamePlayTxt);
             // The home dog takes off its skin: it reads the skin when shown.
             if (auto* dog = nav->dogSkeleton.get(); dog && dog->activeSelf()) {
               dog->SetActive(false);
               dog->SetActive(true);
             }
             if (Setting* panel = nav->setting.get(); panel && panel->gameObject()->activeSelf()) panel->Exits();
           });
}

void UINavigation::EraseProgress() {
  ink::Prefs::Transaction step;
  ink::Prefs::DeleteAllBut({Data::IS_MUSIC_ON, Data::IS_SOUND_ON, Data::IS_VIBRATE_ON, Data::SHOW_RATE,
                            Data::FIREBASE_LEVEL_SHOW_RATE_CONFIG, DataRemoteFirebase::Ads_Time_Btw_Interval,
                            DataRemoteFirebase::Ads_Resume, DataRemoteFirebase::Internet_Check,
                            IronSourceAdsManager::TIME_OF_AD_INTER, IronSourceAdsManager::FIRST_TIME_USER_PLAYED});
  // As a first start leaves it: the first level open, no coins.
  ink::Prefs::SetInt(Data::LevelKey(0), 0);
  ink::Prefs::SetInt(Data::GAME_COIN, 0);
}
