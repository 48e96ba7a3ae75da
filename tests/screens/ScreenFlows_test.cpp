// The packaged game scene driven as a player would: taps on the scene's controls by
// their paths and the Escape key.
#include <gtest/gtest.h>

#include <string>

#include "vocabulary/Data.h"
#include "flow/GameManager.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "meta/PopupManager.h"
#include "screens/UINavigation.h"
#include "support/GameSceneHarness.h"

namespace {

class ScreenFlowsTest : public ::testing::Test {
 protected:
  void Settle(double seconds = 0.6) { scene.Run(seconds); }
  // The result screen after a lost level 0.
  void LoseLevel() {
    nav->StartLevel(0);
    engine.Frame();
    gm->Lose();
    Settle(1.2);
    ASSERT_TRUE(scene.Showing("UI/Result"));
  }

  GameSceneHarness scene;
  ink::Engine& engine = scene.engine;
  UINavigation* nav = scene.nav;
  GameManager* gm = scene.gm;
};

TEST_F(ScreenFlowsTest, EscapeGoesBackOneStepFromEachScreen) {
  scene.Escape();  // home: nothing to go back to
  Settle();
  EXPECT_TRUE(scene.Showing("UI/Home"));
  EXPECT_FALSE(scene.Showing("UI/Fade"));

  ASSERT_TRUE(scene.Tap("UI/Home/LevelsButton"));
  Settle();
  ASSERT_TRUE(scene.Showing("UI/SelectLevel"));
  engine.Service<ink::InputService>().SetPointerCaptured(true);  // an ad in front
  scene.Escape();
  Settle();
  EXPECT_TRUE(scene.Showing("UI/SelectLevel"));
  engine.Service<ink::InputService>().SetPointerCaptured(false);
  scene.Escape();
  Settle();
  EXPECT_TRUE(scene.Showing("UI/Home"));
  EXPECT_FALSE(scene.Showing("UI/SelectLevel"));

  nav->StartLevel(0);
  engine.Frame();
  scene.Escape();
  Settle();
  EXPECT_TRUE(scene.Showing("UI/SelectLevel"));
  EXPECT_FALSE(scene.Showing("UI/GamePlay"));
  EXPECT_EQ(gm->CurrentLevel(), nullptr);

  LoseLevel();
  scene.Escape();
  Settle();
  EXPECT_TRUE(scene.Showing("UI/SelectLevel"));
  EXPECT_FALSE(scene.Showing("UI/Result"));
}

TEST_F(ScreenFlowsTest, EscapeClosesTheTopmostOverlayFirst) {
  ASSERT_TRUE(scene.Tap("UI/Home/SettingButton"));
  Settle(0.3);
  ASSERT_TRUE(scene.Showing("UI/Settings"));
  scene.Escape();
  Settle(0.3);
  EXPECT_FALSE(scene.Showing("UI/Settings"));
  EXPECT_TRUE(scene.Showing("UI/Home"));

  ASSERT_TRUE(scene.Tap("UI/Home/ShopButton"));
  EXPECT_TRUE(scene.Showing("UI/Shop"));
  EXPECT_FALSE(scene.Showing("UI/HomeDog"));
  scene.Escape();
  Settle();
  EXPECT_FALSE(scene.Showing("UI/Shop"));
  EXPECT_TRUE(scene.Showing("UI/HomeDog"));

  ASSERT_TRUE(scene.Tap("UI/Home/CoinBox/AddCoinButton"));
  ASSERT_TRUE(scene.Showing("UI/PopupAddCoin"));
  ink::GameObject* offline = engine.FindObjectOfType<PopupManager>()->internetDialog.get();
  ASSERT_NE(offline, nullptr);
  offline->SetActive(true);  // the dialog over it must be answered, not escaped
  scene.Escape();
  EXPECT_TRUE(scene.Showing("UI/NoInternet"));
  EXPECT_TRUE(scene.Showing("UI/PopupAddCoin"));
  offline->SetActive(false);
  scene.Escape();
  EXPECT_FALSE(scene.Showing("UI/PopupAddCoin"));
  EXPECT_TRUE(scene.Showing("UI/Home"));

  // The reward popup comes after a watched video: Escape claims it rather than lose it.
  bool claimed = false;
  engine.FindObjectOfType<PopupManager>()->OnShow(30, [&claimed] { claimed = true; });
  Settle(0.4);
  scene.Escape();
  Settle(0.5);
  EXPECT_TRUE(claimed);
  EXPECT_FALSE(scene.Showing("UI/PopupClaim"));

  ASSERT_TRUE(scene.Tap("UI/Home/SettingButton"));
  Settle(0.3);
  ASSERT_TRUE(scene.Tap("UI/Settings/Box/RateButton"));
  Settle(0.3);
  ASSERT_TRUE(scene.Showing("UI/Rate"));
  scene.Escape();
  Settle(0.5);
  EXPECT_FALSE(scene.Showing("UI/Rate"));
  EXPECT_TRUE(scene.Showing("UI/Home"));
}

TEST_F(ScreenFlowsTest, TheSettingsControlSpinsAndHoldsTheLockUntilTheDialogIsIn) {
  ink::GameObject* button = scene.Obj("UI/Home/SettingButton");
  ASSERT_TRUE(scene.Tap("UI/Home/SettingButton"));
  EXPECT_TRUE(nav->multiTouch);
  EXPECT_EQ(scene.Obj("UI/Settings/Box")->transform.localScale().x, 0);
  scene.Tap("UI/Home/PlayButton");  // dropped while the lock is held
  engine.RunSeconds(0.1);
  EXPECT_GT(button->transform.localRotation(), 0);
  engine.RunSeconds(0.2);
  EXPECT_FALSE(nav->multiTouch);
  EXPECT_FLOAT_EQ(scene.Obj("UI/Settings/Box")->transform.localScale().x, 1);
  EXPECT_FLOAT_EQ(button->transform.localRotation(), 360);
  EXPECT_TRUE(scene.Showing("UI/Home"));  // the play tap did nothing
  EXPECT_EQ(gm->CurrentLevel(), nullptr);
  // Opened again, it spins a whole turn again.
  ASSERT_TRUE(scene.Tap("UI/Settings/Box/Close"));
  Settle(0.3);
  ASSERT_TRUE(scene.Tap("UI/Home/SettingButton"));
  engine.RunSeconds(0.1);
  EXPECT_GT(button->transform.localRotation(), 0);
  EXPECT_LT(button->transform.localRotation(), 360);
}

TEST_F(ScreenFlowsTest, TheBonusPaysTheAmountShownThroughACoinShower) {
  ink::Prefs::SetInt(Data::GAME_COIN, 40);
  LoseLevel();
  Settle(2.5);  // any interstitial the loss brought is over
  auto* amount = scene.Obj("UI/Result/BonusButton/Amount")->GetComponent<ink::Text>();
  const int bonus = std::stoi(amount->text.substr(1));
  ASSERT_GE(bonus, 20);
  ASSERT_LE(bonus, 99);
  ASSERT_TRUE(scene.Tap("UI/Result/BonusButton"));
  for (int f = 0; f < 900 && !scene.Showing("UI/PopupClaim"); ++f) engine.Frame();  // the rewarded video plays
  ASSERT_TRUE(scene.Showing("UI/PopupClaim"));
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN, 0), 40);  // nothing before the claim
  ASSERT_TRUE(scene.Tap("UI/PopupClaim/Box/ClaimButton"));
  auto* counter = scene.Obj("UI/Result/CoinBox/CoinResult")->GetComponent<ink::Text>();
  for (int f = 0; f < 60 && counter->text == "40"; ++f) engine.Frame();
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN, 0), 40 + bonus);  // stored before the shower
  std::vector<int> shown{std::stoi(counter->text)};
  for (int f = 0; f < 90; ++f) {
    engine.Frame();
    if (std::stoi(counter->text) != shown.back()) shown.push_back(std::stoi(counter->text));
  }
  ASSERT_EQ(shown.size(), bonus % 10 == 0 ? 10u : 11u);  // ten steps of a tenth, then any remainder
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(shown[i], 40 + static_cast<int>(i + 1) * (bonus / 10)) << i;
  EXPECT_EQ(shown.back(), 40 + bonus);
  const int next = std::stoi(amount->text.substr(1));  // a fresh offer for another bonus
  EXPECT_GE(next, 20);
  EXPECT_LE(next, 99);
  EXPECT_EQ(nav->coinGamePlayTxt->text, std::to_string(40 + bonus));
}

}  // namespace
