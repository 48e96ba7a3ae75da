// The skin shop: every skin of the dog, picking an owned one, a random unlock for 200
// coins with a slot-machine flash over the locked skins, and 50 coins for a rewarded
// video. Ownership, the worn skin and the coins all live in the store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace ink {
class Button;
class Sprite;
class Text;
}  // namespace ink
class PopupManager;

class ShopManager : public ink::Component {
  INK_COMPONENT(ShopManager)

 public:
  // One button per skin (DogSkins::kCount), siblings in skin order; each one's first
  // child shows the skin's portrait once it is owned.
  std::vector<ink::Ref<ink::GameObject>> buttonLst;
  ink::Ref<ink::GameObject> content;  // the panel body that pops in and out
  ink::Ref<ink::Button> purchaseBtn;  // the random unlock
  std::shared_ptr<ink::Sprite> selectSpr;
  std::shared_ptr<ink::Sprite> unSelectSpr;
  std::vector<std::shared_ptr<ink::Sprite>> unknownPlayerSpr;  // locked silhouettes, by skin
  std::shared_ptr<ink::Sprite> randomSpr;                     // the frame that flashes during a draw
  ink::Ref<ink::Text> coinTxt;
  ink::Ref<ink::Text> coinInHomeTxt;
  ink::Ref<ink::GameObject> startCoin;  // where the flying coins start
  ink::Ref<ink::GameObject> coinTrs;    // and land
  ink::Ref<ink::GameObject> coin;       // template of one flying coin
  ink::Ref<PopupManager> popup;
  int price = 200;
  int reward = 50;
  const std::string itemKeyPrefix = "shop_item_";

  // Owns skin `value` (if not yet), then redraws.
  void UpdateKey(int value);
  void InitUI();
  // A skin button: wears that skin if it is owned.
  void ItemClick(ink::GameObject* obj);
  void UnlockRandom();
  // A tap on the unlock control while it is dead: how many coins are missing.
  void RefuseUnlock();
  void WatchVideoClick();
  void HideShopClick();
  // The claimed video reward: coins fly in, if the shop is still open.
  void SpawnCoin();

  bool IsOwned(int skin) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ink::Routine IE_Random();
  ink::Routine IE_SpawnCoin();
  bool drawing_ = false;  // a random unlock is under way
};
