/*
 * Sells and equips dog skins, with the stored preferences as the only record of coins, ownership
 * and the worn skin. Actions write there first and then call InitUI, which redraws the whole panel
 * from them. UnlockRandom runs IE_Random, which flashes the locked skins, then charges and equips
 * one. WatchVideoClick leads through the video and PopupManager's claim popup to SpawnCoin. The
 * drawing_ flag bars a second draw and is cleared when the draw ends or the panel is disabled.
 */
#include "meta/ShopManager.h"

#include <random>

#include "audio/SoundController.h"
#include "characters/DogSkins.h"
#include "engine/core/reflect.h"
#include "meta/ClickSound.h"
#include "vocabulary/Coins.h"
#include "vocabulary/Data.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/FlyingCoin.h"
#include "meta/PopupManager.h"
#include "vocabulary/EventDispatcher.h"
#include "vocabulary/Refusal.h"
#include "services/IronSourceAdsManager.h"

INK_REGISTER(ShopManager)
void ShopManager::Reflect(ink::TypeBuilder<ShopManager>& t) {
  t.Field("buttonLst", &ShopManager::buttonLst)
      .Field("content", &ShopManager::content)
      .Field("purchaseBtn", &ShopManager::purchaseBtn)
      .Field("selectSpr", &ShopManager::selectSpr)
      .Field("unSelectSpr", &ShopManager::unSelectSpr)
      .Field("unknowPlayerSpr", &ShopManager::unknownPlayerSpr)
      .Field("randomSpr", &ShopManager::randomSpr)
      .Field("coinTxt", &ShopManager::coinTxt)
      .Field("coinInHomeTxt", &ShopManager::coinInHomeTxt)
      .Field("startCoin", &ShopManager::startCoin)
      .Field("coinTrs", &ShopManager::coinTrs)
      .Field("coin", &ShopManager::coin)
      .Field("popup", &ShopManager::popup)
      .Method("ItemClick", &ShopManager::ItemClick)
      .Method("UnlockRandom", &ShopManager::UnlockRandom)
      .Method("RefuseUnlock", &ShopManager::RefuseUnlock)
      .Method("WatchVideoClick", &ShopManager::WatchVideoClick)
      .Method("HideShopClick", &ShopManager::HideShopClick);
}

namespace {
constexpr int kFlashPasses = 5;
constexpr int kFlyingCoins = 10;

// Fixed seed: a replayed session draws the same skins.
std::mt19937& DrawRandom() {
  // Static, so successive draws continue one sequence instead of restarting it at the same number.
  static std::mt19937 rng(20261224u);
  return rng;
}

void SetFrame(const ink::Ref<ink::GameObject>& button, const std::shared_ptr<ink::Sprite>& frame) {
  auto* b = button.get();
  if (auto* img = b ? b->GetComponent<ink::Image>() : nullptr) img->sprite = frame;
}

void SetPicture(const ink::Ref<ink::GameObject>& button, const std::shared_ptr<ink::Sprite>& picture) {
  auto* b = button.get();
  // The frame is the button's own image, while the picture belongs to its first child; a button
  // without children is skipped.
  if (!b || b->transform.childCount() == 0) return;
  if (auto* img = b->transform.GetChild(0)->gameObject()->GetComponent<ink::Image>()) img->sprite = picture;
}

// Position of `obj` among its parent's children, or -1.
int SiblingIndex(const ink::GameObject* obj) {
  const ink::GameObject* parent = obj ? obj->parentObject() : nullptr;
  if (!parent) return -1;
  // ItemClick uses this position as the skin number.
  const auto& kids = parent->children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i].get() == obj) return static_cast<int>(i);
  return -1;
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
  // Gives a null pointer instead of reading outside the list, so a stored skin number with no
  // button highlights nothing. The pointer refers into the vector and goes stale if that is
  // resized.
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// Makes skin 0 owned from the first start, so there is always one to wear.
void ShopManager::Start() { UpdateKey(0); }

void ShopManager::OnEnable() {
  if (auto* body = content.get()) {
    ink::DOKill(body);  // a close cut short by the panel going away
    ink::Transform* t = &body->transform;
    t->SetLocalScale({0, 0, 0});
    ink::DOScale(*t, 1.1f, 0.3f).OnComplete([t] { ink::DOScale(*t, 1.0f, 0.1f); });
  }
  InitUI();
}

// Closing the shop ends a draw before it charges anything.
void ShopManager::OnDisable() { drawing_ = false; }

// Ownership is the key's presence; even a stored 0 would count as owned.
bool ShopManager::IsOwned(int skin) const { return ink::Prefs::HasKey(itemKeyPrefix + std::to_string(skin)); }

void ShopManager::UpdateKey(int value) {
  const std::string key = itemKeyPrefix + std::to_string(value);
  if (!ink::Prefs::HasKey(key)) ink::Prefs::SetInt(key, 1);
  InitUI();
}

// Reads preferences afresh, so any change has to be stored before the call. It can be repeated
// freely, as it only sets labels, sprites and the button's state.
void ShopManager::InitUI() {
  const int worn = ink::Prefs::GetInt(Data::GAME_SKIN, 0);
  const int coins = ink::Prefs::GetInt(Data::GAME_COIN, 0);
  for (auto* label : {&coinTxt, &coinInHomeTxt})
    if (auto* l = label->get()) l->text = std::to_string(coins);
  int locked = 0;
  for (int i = 0; i < static_cast<int>(buttonLst.size()); ++i) {
    const auto& button = buttonLst[static_cast<size_t>(i)];
    // Every frame is reset first, and the worn skin's is set after the loop; this clears the
    // previous highlight without having to remember it.
    SetFrame(button, unSelectSpr);
    if (IsOwned(i)) {
      SetPicture(button, DogSkins::Portrait(i));
    } else {
      if (const auto* spr = At(unknownPlayerSpr, i)) SetPicture(button, *spr);
      ++locked;
    }
  }
  if (const auto* button = At(buttonLst, worn)) SetFrame(*button, selectSpr);
  // Needs both a locked skin among the buttons and enough coins: were the price 300, a balance of
  // 299 would disable it and 300 would not.
  if (auto* b = purchaseBtn.get()) b->interactable = locked > 0 && coins >= price;
}

void ShopManager::ItemClick(ink::GameObject* obj) {
  PlayClickSound();
  const int skin = SiblingIndex(obj);
  // Turns away an object without a parent (-1), a position beyond the skins and a skin not yet
  // owned. The button order must therefore match the skin numbers.
  if (skin < 0 || skin >= DogSkins::kCount || !IsOwned(skin)) return;
  ink::Prefs::SetInt(Data::GAME_SKIN, skin);
  InitUI();
}

void ShopManager::UnlockRandom() {
  PlayClickSound();
  // One draw at a time: the unlock button is dead until the draw has shown its result.
  if (drawing_) return;
  StartCoroutine(IE_Random());
}

void ShopManager::RefuseUnlock() {
  PlayClickSound();
  if (drawing_) return;  // dead only while a draw shows its result
  bool everyOwned = true;
  for (int i = 0; i < DogSkins::kCount; ++i) everyOwned = everyOwned && IsOwned(i);
  ink::GameObject* button = purchaseBtn.get() ? purchaseBtn->gameObject() : nullptr;
  if (everyOwned) return Refuse("Every skin is yours already", button);
  // At a price of 300, 299 coins give "1 more coin needed" and 250 give "50 more coins needed".
  // With enough coins and a skin still locked, nothing is said.
  const int missing = price - ink::Prefs::GetInt(Data::GAME_COIN, 0);
  if (missing > 0) Refuse(std::to_string(missing) + (missing == 1 ? " more coin needed" : " more coins needed"), button);
}

ink::Routine ShopManager::IE_Random() {
  const int skins = DogSkins::kCount;
  std::vector<int> lockedSkins;
  for (int i = 0; i < skins; ++i)
    if (!IsOwned(i)) lockedSkins.push_back(i);
  // A press that the button should not have let through (everything owned, too few
  // coins) changes nothing.
  if (lockedSkins.empty() || ink::Prefs::GetInt(Data::GAME_COIN, 0) < price) co_return;
  drawing_ = true;
  if (auto* b = purchaseBtn.get()) b->interactable = false;
  std::uniform_int_distribution<int> any(0, skins - 1);
  // May land on an owned skin; the loop after the flashing draws again until it meets a locked
  // one, which gives each locked skin the same chance. That loop can end only because lockedSkins
  // was found not to be empty.
  int t = any(DrawRandom());
  // Purely for show, as the flashing has no influence on t. Its length grows with the locked
  // skins: 4 of them take 5 x 4 x 0.1 = 2 seconds.
  for (int pass = 0; pass < kFlashPasses; ++pass) {
    for (int skin : lockedSkins) {
      SoundController::PlaySoundEffect(&SoundController::RandomSkin);
      // This pointer is kept across the wait below, so buttonLst must not be resized while a draw
      // is running.
      const auto* button = At(buttonLst, skin);
      if (button) SetFrame(*button, randomSpr);
      co_await ink::WaitForSeconds(0.1);
      if (button) SetFrame(*button, unSelectSpr);
    }
  }
  while (IsOwned(t)) t = any(DrawRandom());
  {
    // Paid, owned and worn together, or not at all.
    ink::Prefs::Transaction purchase;
    Coins::Add(-price);
    ink::Prefs::SetInt(itemKeyPrefix + std::to_string(t), 1);
    ink::Prefs::SetInt(Data::GAME_SKIN, t);
  }
  // The braces have ended the transaction's scope before the popup and the redraw.
  drawing_ = false;
  if (auto* p = popup.get()) p->ShowContent3(DogSkins::Portrait(t));
  SoundController::PlaySoundEffect(&SoundController::GetItems);
  // Shows the new balance, portrait and highlight, and decides afresh whether the purchase button,
  // disabled for the draw, may be pressed.
  InitUI();
}

void ShopManager::WatchVideoClick() {
  auto* ads = IronSourceAdsManager::Instance.get();
  ink::Ref<ShopManager> self(this);
  if (ads) {
    ads->ShowReward([self](bool rewarded) {
      auto* shop = self.get();
      auto* p = shop ? shop->popup.get() : nullptr;
      if (!rewarded) return Refuse(kNoVideoRefusal);
      if (!p) return;
      // Watching only opens the claim popup; the coins are added once the player claims them. A
      // non-null p implies a non-null shop, so reading its reward here needs no further check.
      p->OnShow(shop->reward, [self] {
        if (auto* s = self.get()) s->SpawnCoin();
      });
    });
  }
  PlayClickSound();
}

void ShopManager::SpawnCoin() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(IE_SpawnCoin());
}

ink::Routine ShopManager::IE_SpawnCoin() {
  // Paid before the first coin flies, so the animation has no say in the reward. The labels still
  // show the old balance until InitUI, about a second later.
  Coins::Add(reward);
  for (int i = 0; i < kFlyingCoins; ++i) {
    FlyCoin(coin, gameObject()->transform, startCoin, coinTrs);
    if (i % 2 == 0) SoundController::PlaySoundEffect(&SoundController::HitCoin);
    co_await ink::WaitForSeconds(0.1);
  }
  InitUI();
}

void ShopManager::HideShopClick() {
  PlayClickSound();
  ink::Ref<ink::GameObject> self(gameObject());
  auto close = [self] {
    if (auto* panel = self.get()) panel->SetActive(false);
    // Posted on every close, whether or not the worn skin has changed, and even if the panel is
    // already gone.
    EventDispatcher::Instance()->PostEvent(EventID::SkinChanged);
  };
  auto* body = content.get();
  if (!body) {
    close();
    return;
  }
  ink::DOKill(body);  // the opening, when closed at once
  ink::Transform* t = &body->transform;
  // Takes 0.35 s in all and leaves the box at half size; OnEnable starts it from 0 again at the
  // next opening.
  ink::DOScale(*t, 1.1f, 0.1f).OnComplete([t, close] { ink::DOScale(*t, 0.5f, 0.25f).OnComplete(close); });
}
