/*
 * Names the screen a player would see in front as a short word, by testing the game scene's panels
 * from the front backwards. The first open one wins, so the order of the tests is the result.
 */
#include "app/script_screen.h"

#include "core/GameScenes.h"
#include "meta/PopupManager.h"
#include "meta/Setting.h"
#include "screens/ResultUIMananger.h"
#include "screens/UINavigation.h"

namespace app {
namespace {

// A null panel counts as closed, so callers can pass references that were never set.
bool Open(const ink::Ref<ink::GameObject>& panel) { return panel.get() && panel->activeInHierarchy(); }

}  // namespace

std::string ScreenInFront(const ink::Engine& engine) {
  if (engine.activeSceneIndex() != kGameSceneIndex) return "loading";

  // Overlays first, the topmost kind first.
  if (auto* popup = engine.FindObjectOfType<PopupManager>(true)) {
    if (Open(popup->content3)) return "popup_skin";
    if (Open(popup->content1) || Open(popup->content2)) return "popup_coins";
  }
  if (auto* setting = engine.FindObjectOfType<Setting>(true); setting && Open(setting->RatePopup)) return "rate";

  // The overlays above are found without the navigation, so they are reported even while it is
  // null.
  UINavigation* nav = UINavigation::Instance.get();
  if (!nav) return "none";
  if (Open(nav->settingPanel)) return "settings";
  if (Open(nav->shopPanel)) return "shop";
  // An open result panel showing neither outcome falls through to the panels below.
  if (Open(nav->resultPanel)) {
    if (auto* result = nav->resultPanel->GetComponent<ResultUIMananger>()) {
      if (Open(result->winPanel)) return "win";
      if (Open(result->losePanel)) return "lose";
    }
  }
  if (Open(nav->gamePlayPanel)) return "game";
  if (Open(nav->selectLevelPanel)) return "levels";
  if (Open(nav->homePanel)) return "home";
  return "none";
}

}  // namespace app
