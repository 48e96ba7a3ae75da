/*
 * Names the front screen by testing live objects in a fixed order and returning the first match.
 * Loading comes first, then popups and dialogs, then settings and shop, and last the panels
 * beneath them. The order is the rule to keep: several can be open at once, and moving a test
 * changes which name wins.
 */
#include "app/script/script_screen.h"

#include "vocabulary/GameScenes.h"
#include "meta/ConfirmPopup.h"
#include "meta/PopupManager.h"
#include "meta/RateNav.h"
#include "meta/Setting.h"
#include "meta/ShopManager.h"
#include "screens/LoadingScene.h"
#include "screens/ResultUIManager.h"
#include "screens/TipCard.h"
#include "screens/UINavigation.h"

namespace app {
namespace {

bool Open(const ink::Ref<ink::GameObject>& panel) { return panel.get() && panel->activeInHierarchy(); }

template <class Screen>
bool Showing(const ink::Engine& engine) {
  const Screen* s = engine.FindObjectOfType<Screen>();
  return s && s->isActiveAndEnabled();
}

}  // namespace

std::string ScreenInFront(const ink::Engine& engine) {
  if (engine.activeSceneIndex() != kGameSceneIndex || Showing<LoadingScene>(engine)) return "loading";

  // Overlays first, the topmost kind first: the no-internet dialog covers everything.
  if (auto* popup = engine.FindObjectOfType<PopupManager>(true)) {
    if (Open(popup->internetDialog)) return "popup_offline";
    if (Open(popup->content3)) return "popup_skin";
    if (Open(popup->content1) || Open(popup->content2)) return "popup_coins";
  }
  if (Showing<ConfirmPopup>(engine)) return "confirm";
  if (Showing<TipCard>(engine)) return "tip";
  // Fetched apart from the settings test below, because its rate popup is checked by itself and
  // must win over "settings".
  const Setting* setting = engine.FindObjectOfType<Setting>(true);
  if (Showing<RateNav>(engine) || (setting && Open(setting->RatePopup))) return "rate";

  UINavigation* nav = UINavigation::Instance.get();
  if (Showing<Setting>(engine) || (nav && Open(nav->settingPanel))) return "settings";
  if (Showing<ShopManager>(engine) || (nav && Open(nav->shopPanel))) return "shop";
  if (!nav) return "none";
  // When the result panel is open but neither of its two halves is, the search goes on to the
  // panels below.
  if (Open(nav->resultPanel)) {
    if (auto* result = nav->resultPanel->GetComponent<ResultUIManager>()) {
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
