/*
 * Drives the popups through their scene buttons: claiming a reward, earning coins by video,
 * showing a new skin and warning about a lost connection. Most tests open a popup, run the engine
 * past its animation, tap a control and then compare panel state, label text and the stored coins.
 * The store is set up before the scene is built, so the scene starts from known values.
 */
#include "meta/PopupManager.h"

#include <climits>
#include <string>
#include <vector>

#include "characters/DogSkins.h"
#include "support/GameSceneHarness.h"
#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "flow/GameManager.h"

namespace {

class PopupTest : public ::testing::Test {
 protected:
  // Gives the test an in-memory store, so coins from an earlier test do not leak in and nothing is
  // saved to disk.
  void SetUp() override { ink::Prefs::UseMemory(); }
  static int Coins() { return ink::Prefs::GetInt(Data::GAME_COIN, 0); }
};

TEST_F(PopupTest, TheClaimPopupRunsItsActionOnClaimAndKeepsItAfterwards) {
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  PopupManager* p = scene.popup;
  int claims = 0;
  p->OnShow(37, [&] { ++claims; });
  scene.Run(0.4);
  EXPECT_TRUE(p->content1->activeSelf());
  EXPECT_EQ(scene.TextOf("UI/PopupClaim/Box/Amount"), "+37");
  ASSERT_TRUE(scene.Tap("UI/PopupClaim/Box/ClaimButton"));
  EXPECT_EQ(claims, 0) << "the claim waits for the button's animation";
  scene.Run(0.1);
  ASSERT_TRUE(scene.Tap("UI/PopupClaim/Box/ClaimButton"));  // an impatient second tap
  scene.Run(0.4);
  // The button accepted both taps, so the guard against paying twice is not in the button being
  // disabled.
  EXPECT_EQ(claims, 1) << "paid once";
  EXPECT_FALSE(p->content1->activeSelf());
  EXPECT_TRUE(p->OnClaimComplete) << "the action is kept until replaced";

  p->OnShow(0, [&] { claims += 10; });
  scene.Run(0.4);
  EXPECT_TRUE(p->content1->activeSelf());
  EXPECT_EQ(scene.TextOf("UI/PopupClaim/Box/Amount"), "+37") << "0 keeps the last amount";
  ASSERT_TRUE(scene.Tap("UI/PopupClaim/Box/ClaimButton"));
  scene.Run(0.4);
  // The count goes from 1 to 11: the second action replaced the first. Had both run, it would be
  // 12.
  EXPECT_EQ(claims, 11);
  p->SetNullOnClaim();
  EXPECT_FALSE(p->OnClaimComplete);
}

TEST_F(PopupTest, TheAddCoinsRewardCountsUpByFiveAndStoresFiftyOnceAtTheEnd) {
  ink::Prefs::SetInt(Data::GAME_COIN, 15);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  PopupManager* p = scene.popup;
  // Plants a leftover action, so that the check after opening can tell it was dropped.
  p->OnClaimComplete = [] {};
  p->ShowContent2();
  scene.Run(0.4);
  EXPECT_TRUE(p->content2->activeSelf());
  EXPECT_FALSE(p->OnClaimComplete) << "opened without an action, it forgets the earlier one";
  EXPECT_EQ(scene.TextOf("UI/PopupAddCoin/Box/CoinBox/Count"), "15");
  EXPECT_FALSE(GameManager::Instance->CanDraw) << "no drawing behind the popup";

  ASSERT_TRUE(scene.Tap("UI/PopupAddCoin/Box/VideoButton"));
  std::vector<std::string> counts;
  std::vector<int> stored;
  // Looks after each frame but notes a value only when it changes, so the lists hold the order of
  // values and not their timing. The 150 frames have to cover the video, the count and the closing
  // of the popup.
  for (int f = 0; f < 150; ++f) {
    scene.engine.Frame();
    const std::string shown = scene.TextOf("UI/PopupAddCoin/Box/CoinBox/Count");
    if (counts.empty() || counts.back() != shown) counts.push_back(shown);
    if (stored.empty() || stored.back() != Coins()) stored.push_back(Coins());
  }
  // Ten steps of 5 after the starting 15 make the 50 coins. A label that skipped or repeated a
  // step would change this list.
  EXPECT_EQ(counts, (std::vector<std::string>{"15", "20", "25", "30", "35", "40", "45", "50", "55", "60", "65"}));
  // Two entries mean that the store went straight from 15 to 65, with no partial sum in between.
  EXPECT_EQ(stored, (std::vector<int>{15, 65})) << "stored once, at the end";
  EXPECT_FALSE(p->content2->activeSelf());
  EXPECT_TRUE(GameManager::Instance->CanDraw);
  EXPECT_EQ(scene.TextOf("UI/Home/CoinBox/CoinHome"), "65");
  EXPECT_EQ(scene.TextOf("UI/GamePlay/CoinBox/CoinGame"), "65");
}

TEST_F(PopupTest, TheAddCoinsRewardStopsAtTheIntLimitOfABalanceEditedNearIt) {
  // The reward of 50 would pass the limit by 30. Counting by 5, the label reaches INT_MAX after
  // four steps and has to stay there instead of wrapping to a negative number.
  ink::Prefs::SetInt(Data::GAME_COIN, INT_MAX - 20);
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  scene.popup->ShowContent2();
  scene.Run(0.4);
  ASSERT_TRUE(scene.Tap("UI/PopupAddCoin/Box/VideoButton"));
  scene.Run(2.5);
  EXPECT_EQ(Coins(), INT_MAX);
  EXPECT_EQ(scene.TextOf("UI/PopupAddCoin/Box/CoinBox/Count"), std::to_string(INT_MAX));
}

TEST_F(PopupTest, WithoutAVideoTheAddCoinsPopupStaysOpenAndPaysNothing) {
  GameSceneHarness scene(GameSceneHarness::kNoVideo);
  scene.popup->ShowContent2();
  scene.Run(0.4);
  // The tap itself is accepted; what must not follow is a payment or the popup closing, so 2 s
  // pass before the checks.
  ASSERT_TRUE(scene.Tap("UI/PopupAddCoin/Box/VideoButton"));
  scene.Run(2);
  EXPECT_TRUE(scene.popup->content2->activeSelf());
  EXPECT_EQ(Coins(), 0);
  ASSERT_TRUE(scene.Tap("UI/PopupAddCoin/Box/Close"));
  EXPECT_FALSE(scene.popup->content2->activeSelf());
}

TEST_F(PopupTest, TheNewSkinPopupShowsTheSkinAndCloses) {
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  scene.popup->ShowContent3(DogSkins::Portrait(3));
  scene.Run(0.4);
  EXPECT_TRUE(scene.popup->content3->activeSelf());
  EXPECT_EQ(scene.SpriteOf("UI/PopupSkin/Box/Skin"), "Prefabs/DogSkin3");
  // After 0.4 s the opening must have brought the content to its full size.
  EXPECT_FLOAT_EQ(scene.popup->content3->transform.localScale().x, 1.0f);
  ASSERT_TRUE(scene.Tap("UI/PopupSkin/Box/OkButton"));
  EXPECT_FALSE(scene.popup->content3->activeSelf());
}

TEST_F(PopupTest, TheNoInternetDialogFollowsTheConnectionOnlyWhileTheSwitchIsOn) {
  struct Case {
    bool switchOn;
    bool shownOffline;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switchOn ? "switch on" : "switch off");
    // The cases share one SetUp, so the store is reset here for each.
    ink::Prefs::UseMemory();
    // The switch is handed over as the scene is built, so no restart is needed before it counts.
    GameSceneHarness scene(GameSceneHarness::kVideoWatched, c.switchOn ? R"({"Internet_Check": true})" : "");
    ink::GameObject* dialog = scene.Obj("UI/NoInternet");
    EXPECT_FALSE(dialog->activeSelf());
    // The override stays in force until it is set again, so the connection is put back below
    // before the next case.
    ink::Platform::SetReachabilityOverride(false);
    scene.engine.Frame();
    EXPECT_EQ(dialog->activeSelf(), c.shownOffline) << "within a frame of losing the connection";
    EXPECT_EQ(scene.popup->isShowInternetDialog, c.shownOffline);
    if (c.shownOffline) {
      ASSERT_TRUE(scene.Tap("UI/NoInternet/Box/WifiButton"));
      EXPECT_EQ(ink::Platform::RecordedRequests().wifiSettingsOpened, 1);
    }
    ink::Platform::SetReachabilityOverride(true);
    scene.engine.Frame();
    EXPECT_FALSE(dialog->activeSelf()) << "within a frame of regaining it";
  }
}

}  // namespace
