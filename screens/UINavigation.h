// The screen navigator: owns the screens, changes them behind a fade cover, holds the
// interaction lock, opens the result screen when a level ends and tells the drawing
// controller whether a point is clear of the in-game buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "vocabulary/LevelSource.h"
#include "vocabulary/Navigator.h"
#include "vocabulary/Signal.h"

namespace ink {
class Text;
}
class ConfirmPopup;
class PopupManager;
class Setting;
class TipCard;

class UINavigation : public Navigator {
  INK_COMPONENT(UINavigation)

 public:
  static ink::Ref<UINavigation> Instance;

  ink::Ref<ink::GameObject> homePanel;
  ink::Ref<ink::GameObject> selectLevelPanel;
  ink::Ref<ink::GameObject> gamePlayPanel;
  ink::Ref<ink::GameObject> settingPanel;
  ink::Ref<ink::GameObject> resultPanel;  // carries the ResultUIManager
  ink::Ref<ink::GameObject> fadePanel;    // full-screen cover with an Image
  ink::Ref<ink::GameObject> shopPanel;
  ink::Ref<ink::GameObject> dogSkeleton;
  ink::Ref<ink::Text> coinHomeTxt;
  ink::Ref<ink::Text> coinGamePlayTxt;
  std::vector<ink::Ref<ink::GameObject>> buttonsIngame;
  ink::Ref<PopupManager> popup;
  ink::Ref<Setting> setting;
  ink::Ref<ConfirmPopup> confirm;  // asks before a step that loses something
  ink::Ref<TipCard> tipCard;       // explains what a level shows for the first time
  bool isTestMode = false;
  bool multiTouch = false;  // the interaction lock

  // Opens the result screen a second later, while a level is in play (the flow posts
  // the level's end on the bus).
  void ShowResultPanel(int star);
  // True when `input` (world units) is at least 0.7 from every in-game button.
  bool IsOverButton(ink::Vec3 input) const override;
  void SetCoinInGame(int value);
  void ShowSkeleton();
  // Switches to the gameplay layout and plays level `index` (no fade, no lock): the
  // game window's --level and the headless runs start here.
  void StartLevel(int index);
  // The same for a level template file, or `text` as if read from it (a level being edited).
  void StartLevelFile(const std::string& file, const std::string& text = "");

  // ----- control handlers (bound by name in the game scene) -----
  void PlayClick();
  void SelectLevelClick();
  void LevelSelected(int index);
  // A level of the player's own, from the "My levels" page.
  void LevelFileSelected(const std::string& file);
  void BackSelectLevelClick();
  void BackGamePlayClick();
  void HomeClick();
  // The gameplay screen's home control: home at once, or after asking when leaving
  // would lose a line already drawn.
  void HomeInGameClick();
  void ReplayInGameClick();
  void ReplayOnResultClick();
  void NextLevelClick();
  void NextLevel(bool isPushEvent);
  // After a rewarded video: counts the level as passed and opens the next one.
  void SkipLevelClick(bool isPushEvent);
  void SkipLevelClick() { SkipLevelClick(false); }  // for a control binding; the flag is ignored anyway
  // The rewarded part of the skip: level `current` counts as passed (one star when it
  // had none), the next is unlocked and played.
  void SkipLevel(int current);
  // Spins the settings control `settingBtn` and pops the settings dialog in.
  void SettingClick(ink::GameObject* settingBtn);
  void ShowShopClick();
  // Opens the popup that offers coins for a rewarded video.
  void AddCoinClick();
  // Asks first, then erases the player's progress as one step (see EraseProgress).
  void ClearData();
  // Every level, star, coin and skin gone; the settings and the ad service's pacing and
  // remote values stay, so a fresh start is not met by closer interstitials.
  static void EraseProgress();
  // Back to the level grid at once, the level gone: the frame watchdog's way out of a
  // level that stalls the game.
  void StopLevel();

  // Screen changes behind the cover; `callback` runs once the cover is opaque.
  void FadeScreen(std::function<void()> callback = nullptr);
  void FadeScreenToReplay(std::function<void()> callback = nullptr);

  void Awake() override;
  void Start() override;

 private:
  // The store side of SkipLevel, as one step.
  static void StoreSkip(int current);
  void Init();
  void OpenLevel(const LevelSource& source);
  void ShowGameplay();
  void SetCoverAlpha(float alpha);
  ink::Routine IE_Fade(std::function<void()> callback, double riseWait, double fallWait, bool holdLock);
  ink::Routine IE_ShowResult(int star);

  Connection levelEnded_;
  Connection coinsChanged_;
  Connection skinChanged_;
};
