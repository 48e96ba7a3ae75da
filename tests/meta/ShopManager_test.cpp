/*
 * Drives the shop through a full game scene: wearing skins, the random unlock draw, and coins
 * earned from a video. Own seeds the preference store before a harness exists, since the scene
 * reads it when it starts; Open then shows the shop and returns its manager. Skin ownership, the
 * worn skin and the coin balance all live in that store, so tests compare it with the sprites and
 * texts on screen. Timing matters in the draw tests, which stop just before and just after the
 * moment of payment.
 */
#include "meta/ShopManager.h"

#include <set>

#include "support/GameSceneHarness.h"
#include "vocabulary/Data.h"

namespace {

const std::string kShop = "UI/Shop";
// A skin index from 0 to 4 is appended to reach one item of the shop.
const std::string kItems = "UI/Shop/Content/Items/Item";
constexpr int kSkins = 5;

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { ink::Prefs::UseMemory(); }
  // Owns `skins` and holds `coins` before the scene starts.
  void Own(std::initializer_list<int> skins, int coins) {
    // Ownership is read back through HasKey, so a skin that is not owned must have no entry at
    // all.
    for (int s : skins) ink::Prefs::SetInt("shop_item_" + std::to_string(s), 1);
    ink::Prefs::SetInt(Data::GAME_COIN, coins);
  }
  ShopManager* Open(GameSceneHarness& scene) {
    scene.nav->shopPanel->SetActive(true);  // as the home screen's shop control does
    scene.nav->dogSkeleton->SetActive(false);
    scene.Run(0.5);
    return scene.Get<ShopManager>(kShop);
  }
  static std::string Frame(GameSceneHarness& s, int skin) { return s.SpriteOf(kItems + std::to_string(skin)); }
  static std::string Picture(GameSceneHarness& s, int skin) {
    return s.SpriteOf(kItems + std::to_string(skin) + "/Skin");
  }
  static bool UnlockEnabled(GameSceneHarness& s) {
    return s.Get<ink::Button>(kShop + "/Content/UnlockButton")->interactable;
  }
  static int Coins() { return ink::Prefs::GetInt(Data::GAME_COIN, 0); }
};

TEST_F(ShopTest, AFreshInstallOwnsAndWearsSkinZeroAndCannotUnlockBelowThePrice) {
  // The price is 200, so 199 is one coin short. No skin is seeded, which means the entry for skin
  // 0 found below was written by the scene itself.
  Own({}, 199);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  EXPECT_TRUE(ink::Prefs::HasKey("shop_item_0"));
  EXPECT_EQ(Frame(scene, 0), "Art/Ui/ShopFrameSelected");
  EXPECT_EQ(Picture(scene, 0), "Prefabs/DogSkin0");
  for (int i = 1; i < kSkins; ++i) {
    EXPECT_EQ(Frame(scene, i), "Art/Ui/ShopFrame") << i;
    EXPECT_EQ(Picture(scene, i), "Art/Ui/SkinLocked" + std::to_string(i)) << i;
  }
  EXPECT_EQ(scene.TextOf(kShop + "/Content/CoinBox/ShopCoin"), "199");
  EXPECT_FALSE(UnlockEnabled(scene));
  // Tap reports false for a button that is not interactable. The run that follows gives a wrongly
  // started draw time to charge.
  EXPECT_FALSE(scene.Tap(kShop + "/Content/UnlockButton"));
  scene.Run(3);
  EXPECT_EQ(Coins(), 199);
}

TEST_F(ShopTest, TappingASkinWearsItOnlyWhenOwned) {
  Own({0, 2}, 0);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  EXPECT_TRUE(scene.Tap(kItems + "3"));
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_SKIN, 0), 0) << "a locked skin is not worn";
  EXPECT_EQ(Frame(scene, 0), "Art/Ui/ShopFrameSelected");
  EXPECT_EQ(Frame(scene, 3), "Art/Ui/ShopFrame");
  EXPECT_TRUE(scene.Tap(kItems + "2"));
  // With -1 as the default this passes only if the tap really stored the skin.
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_SKIN, -1), 2);
  EXPECT_EQ(Frame(scene, 2), "Art/Ui/ShopFrameSelected");
  EXPECT_EQ(Frame(scene, 0), "Art/Ui/ShopFrame");
}

TEST_F(ShopTest, TheLastLockedSkinCostsExactlyTheBalanceAfterFiveFlashes) {
  Own({0, 1, 2, 3}, 200);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  ASSERT_TRUE(UnlockEnabled(scene));
  ASSERT_TRUE(scene.Tap(kShop + "/Content/UnlockButton"));
  // A draw makes five passes over the locked skins at 0.1 s a step. One locked skin gives 5 steps,
  // or 0.5 s, so 0.45 s is just before the charge and 0.55 s just after it.
  scene.Run(0.45);
  EXPECT_EQ(Coins(), 200) << "nothing is charged while the flash runs";
  scene.Run(0.1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(ink::Prefs::HasKey("shop_item_4"));
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_SKIN, -1), 4);
  EXPECT_EQ(Frame(scene, 4), "Art/Ui/ShopFrameSelected");
  EXPECT_EQ(Picture(scene, 4), "Prefabs/DogSkin4");
  EXPECT_TRUE(scene.popup->content3->activeSelf());
  EXPECT_EQ(scene.SpriteOf("UI/PopupSkin/Box/Skin"), "Prefabs/DogSkin4");
  EXPECT_FALSE(UnlockEnabled(scene)) << "nothing left to unlock, and no coins";
}

TEST_F(ShopTest, ADrawOverThreeLockedSkinsTakesFifteenStepsAndASecondPressIsIgnored) {
  Own({0, 2}, 1000);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  ASSERT_TRUE(scene.Tap(kShop + "/Content/UnlockButton"));
  // Each locked button lights once a pass, in skin order: 1, 3, 4, 1, 3, 4, ...
  std::vector<int> lit;
  // Samples the frames before each engine frame and records a skin only when the lit one changes,
  // so a flash lasting several frames counts once. This works because neighbouring steps light
  // different skins.
  auto watch = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      for (int skin : {1, 3, 4})
        if (Frame(scene, skin) == "Art/Ui/ShopFrameFlash" && (lit.empty() || lit.back() != skin)) lit.push_back(skin);
      scene.engine.Frame();
    }
  };
  // Frames run at 60 a second: 12 and 72 make 84 frames, or 1.4 s, and the last 12 reach 1.6 s.
  // The draw of 3 x 5 steps ends between them, at 1.5 s.
  watch(12);
  EXPECT_FALSE(scene.Tap(kShop + "/Content/UnlockButton")) << "the button is dead during the draw";
  scene.Get<ShopManager>(kShop)->UnlockRandom();  // and a press that gets through anyway
  watch(72);
  EXPECT_EQ(Coins(), 1000) << "1.4 s: still flashing";
  watch(12);
  EXPECT_EQ(Coins(), 800) << "charged once";
  ASSERT_EQ(lit.size(), 15u);
  for (size_t i = 0; i < lit.size(); ++i) EXPECT_EQ(lit[i], (std::vector<int>{1, 3, 4})[i % 3]) << i;
  const int worn = ink::Prefs::GetInt(Data::GAME_SKIN, -1);
  // The winner is random, so any of the three skins that were locked is accepted.
  EXPECT_TRUE(worn == 1 || worn == 3 || worn == 4) << worn;
  EXPECT_TRUE(ink::Prefs::HasKey("shop_item_" + std::to_string(worn)));
  // Waits longer than a whole draw, so that a second one started by the extra press would show up
  // as a fourth owned skin.
  scene.Run(2);
  int owned = 0;
  for (int i = 0; i < kSkins; ++i) owned += ink::Prefs::HasKey("shop_item_" + std::to_string(i));
  EXPECT_EQ(owned, 3);
  EXPECT_TRUE(UnlockEnabled(scene));
}

TEST_F(ShopTest, ClosingTheShopDuringADrawChargesNothingAndTheNextDrawWorks) {
  Own({0}, 200);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  ASSERT_TRUE(scene.Tap(kShop + "/Content/UnlockButton"));
  // Four locked skins need 20 steps, or 2 s, so closing at 0.3 s falls in the middle of the draw.
  // The later wait of 2.2 s lets a full one finish.
  scene.Run(0.3);
  ASSERT_TRUE(scene.Tap(kShop + "/Content/Close"));
  scene.Run(0.5);
  EXPECT_FALSE(scene.Obj(kShop)->activeSelf());
  EXPECT_TRUE(scene.Obj("UI/HomeDog")->activeSelf()) << "the home dog is back";
  EXPECT_EQ(Coins(), 200);
  Open(scene);
  ASSERT_TRUE(scene.Tap(kShop + "/Content/UnlockButton"));
  scene.Run(2.2);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ShopTest, AWatchedVideoPaysFiftyOnClaimWithTenFlyingCoins) {
  Own({0}, 30);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  Open(scene);
  ASSERT_TRUE(scene.Tap(kShop + "/Content/VideoButton"));
  scene.Run(0.6);
  ASSERT_TRUE(scene.popup->content1->activeSelf()) << "the claim popup follows the video";
  EXPECT_EQ(scene.TextOf("UI/PopupClaim/Box/Amount"), "+50");
  EXPECT_EQ(Coins(), 30) << "the popup itself pays nothing";
  ASSERT_TRUE(scene.Tap("UI/PopupClaim/Box/ClaimButton"));
  // A coin flies for many frames and is seen in each of them; collecting ids in a set counts it
  // once.
  std::set<ink::ObjectId> coins;
  for (int f = 0; f < 120; ++f) {
    scene.engine.Frame();
    for (auto& c : scene.Obj(kShop)->children())
      if (c->name.rfind("FlyingCoin", 0) == 0) coins.insert(c->id());
  }
  EXPECT_EQ(coins.size(), 10u);
  EXPECT_EQ(Coins(), 80);
  EXPECT_EQ(scene.TextOf(kShop + "/Content/CoinBox/ShopCoin"), "80");
  EXPECT_EQ(scene.TextOf("UI/Home/CoinBox/CoinHome"), "80");
  EXPECT_FALSE(scene.popup->content1->activeSelf());
}

TEST_F(ShopTest, NoVideoOrAClaimAfterTheShopClosedPaysNothing) {
  {
    Own({0}, 30);
    GameSceneHarness scene(GameSceneHarness::kNoVideo);
    Open(scene);
    ASSERT_TRUE(scene.Tap(kShop + "/Content/VideoButton"));
    scene.Run(1);
    EXPECT_FALSE(scene.popup->content1->activeSelf());
    EXPECT_EQ(Coins(), 30);
  }
  // The store still holds 30 coins and skin 0 from the block above, so nothing is seeded again.
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  auto* shop = Open(scene);
  ASSERT_TRUE(scene.Tap(kShop + "/Content/VideoButton"));
  scene.Run(0.6);
  ASSERT_TRUE(scene.popup->content1->activeSelf());
  // Hides the shop while the claim popup stays up: the claim button can still be tapped, but the
  // balance must not move.
  shop->gameObject()->SetActive(false);
  ASSERT_TRUE(scene.Tap("UI/PopupClaim/Box/ClaimButton"));
  scene.Run(2);
  EXPECT_EQ(Coins(), 30);
}

}  // namespace
