// The packaged game scene driven as a player would: taps on the scene's controls by
// their paths and the Escape key.
#include <gtest/gtest.h>

#include <string>

#include "vocabulary/Data.h"
#include "flow/GameManager.h"
#include "vocabulary/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_service.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/PopupManager.h"
#include "screens/UINavigation.h"

namespace {

constexpr const char* kUi = "GameScene/UI/";

class ScreenFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ink::Prefs::UseMemory();
    ASSERT_TRUE(LoadGameScene(engine));
    engine.Frame();
    nav = UINavigation::Instance.get();
    gm = GameManager::Instance.get();
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(gm, nullptr);
  }
  ink::GameObject* Ui(const std::string& path) { return engine.Find(kUi + path); }
  bool Showing(const std::string& path) {
    ink::GameObject* g = Ui(path);
    return g && g->activeInHierarchy();
  }
  // A tap on the control at `path`; false when it is missing or took no tap.
  bool Tap(const std::string& path) {
    ink::GameObject* g = Ui(path);
    auto* b = g ? g->GetComponent<ink::Button>() : nullptr;
    return b && b->Click();
  }
  void Escape() {
    ink::Input::InjectKey(ink::KeyCode::Escape, true);
    engine.Frame();
    ink::Input::InjectKey(ink::KeyCode::Escape, false);
    engine.Frame();
  }
  void Settle(double seconds = 0.6) { engine.RunSeconds(seconds); }
  // The result screen after a lost level 0.
  void LoseLevel() {
    nav->StartLevel(0);
    engine.Frame();
    gm->Lose();
    Settle(1.2);
    ASSERT_TRUE(Showing("Result"));
  }

  ink::Engine engine;
  UINavigation* nav = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(ScreenFlowsTest, EscapeGoesBackOneStepFromEachScreen) {
  Escape();  // home: nothing to go back to
  Settle();
  EXPECT_TRUE(Showing("Home"));
  EXPECT_FALSE(Showing("Fade"));

  ASSERT_TRUE(Tap("Home/LevelsButton"));
  Settle();
  ASSERT_TRUE(Showing("SelectLevel"));
  engine.Service<ink::InputService>().SetPointerCaptured(true);  // an ad in front
  Escape();
  Settle();
  EXPECT_TRUE(Showing("SelectLevel"));
  engine.Service<ink::InputService>().SetPointerCaptured(false);
  Escape();
  Settle();
  EXPECT_TRUE(Showing("Home"));
  EXPECT_FALSE(Showing("SelectLevel"));

  nav->StartLevel(0);
  engine.Frame();
  Escape();
  Settle();
  EXPECT_TRUE(Showing("SelectLevel"));
  EXPECT_FALSE(Showing("GamePlay"));
  EXPECT_EQ(gm->CurrentLevel(), nullptr);

  LoseLevel();
  Escape();
  Settle();
  EXPECT_TRUE(Showing("SelectLevel"));
  EXPECT_FALSE(Showing("Result"));
}

TEST_F(ScreenFlowsTest, EscapeClosesTheTopmostOverlayFirst) {
  ASSERT_TRUE(Tap("Home/SettingButton"));
  Settle(0.3);
  ASSERT_TRUE(Showing("Settings"));
  Escape();
  Settle(0.3);
  EXPECT_FALSE(Showing("Settings"));
  EXPECT_TRUE(Showing("Home"));

  ASSERT_TRUE(Tap("Home/ShopButton"));
  EXPECT_TRUE(Showing("Shop"));
  EXPECT_FALSE(Showing("HomeDog"));
  Escape();
  Settle();
  EXPECT_FALSE(Showing("Shop"));
  EXPECT_TRUE(Showing("HomeDog"));

  ASSERT_TRUE(Tap("Home/CoinBox/AddCoinButton"));
  ASSERT_TRUE(Showing("PopupAddCoin"));
  ink::GameObject* offline = engine.FindObjectOfType<PopupManager>()->internetDialog.get();
  ASSERT_NE(offline, nullptr);
  offline->SetActive(true);  // the dialog over it must be answered, not escaped
  Escape();
  EXPECT_TRUE(Showing("NoInternet"));
  EXPECT_TRUE(Showing("PopupAddCoin"));
  offline->SetActive(false);
  Escape();
  EXPECT_FALSE(Showing("PopupAddCoin"));
  EXPECT_TRUE(Showing("Home"));

  // The reward popup comes after a watched video: Escape claims it rather than lose it.
  bool claimed = false;
  engine.FindObjectOfType<PopupManager>()->OnShow(30, [&claimed] { claimed = true; });
  Settle(0.4);
  Escape();
  Settle(0.5);
  EXPECT_TRUE(claimed);
  EXPECT_FALSE(Showing("PopupClaim"));

  ASSERT_TRUE(Tap("Home/SettingButton"));
  Settle(0.3);
  ASSERT_TRUE(Tap("Settings/Box/RateButton"));
  Settle(0.3);
  ASSERT_TRUE(Showing("Rate"));
  Escape();
  Settle(0.5);
  EXPECT_FALSE(Showing("Rate"));
  EXPECT_TRUE(Showing("Home"));
}

TEST_F(ScreenFlowsTest, TheSettingsControlSpinsAndHoldsTheLockUntilTheDialogIsIn) {
  ink::GameObject* button = Ui("Home/SettingButton");
  ASSERT_TRUE(Tap("Home/SettingButton"));
  EXPECT_TRUE(nav->multiTouch);
  EXPECT_EQ(Ui("Settings/Box")->transform.localScale().x, 0);
  Tap("Home/PlayButton");  // dropped while the lock is held
  engine.RunSeconds(0.1);
  EXPECT_GT(button->transform.localRotation(), 0);
  engine.RunSeconds(0.2);
  EXPECT_FALSE(nav->multiTouch);
  EXPECT_FLOAT_EQ(Ui("Settings/Box")->transform.localScale().x, 1);
  EXPECT_FLOAT_EQ(button->transform.localRotation(), 360);
  EXPECT_TRUE(Showing("Home"));  // the play tap did nothing
  EXPECT_EQ(gm->CurrentLevel(), nullptr);
  // Opened again, it spins a whole turn again.
  ASSERT_TRUE(Tap("Settings/Box/Close"));
  Settle(0.3);
  ASSERT_TRUE(Tap("Home/SettingButton"));
  engine.RunSeconds(0.1);
  EXPECT_GT(button->transform.localRotation(), 0);
  EXPECT_LT(button->transform.localRotation(), 360);
}

TEST_F(ScreenFlowsTest, TheBonusPaysTheAmountShownThroughACoinShower) {
  ink::Prefs::SetInt(Data::GAME_COIN, 40);
  LoseLevel();
  Settle(2.5);  // any interstitial the loss brought is over
  auto* amount = Ui("Result/BonusButton/Amount")->GetComponent<ink::Text>();
  const int bonus = std::stoi(amount->text.substr(1));
  ASSERT_GE(bonus, 20);
  ASSERT_LE(bonus, 99);
  ASSERT_TRUE(Tap("Result/BonusButton"));
  for (int f = 0; f < 900 && !Showing("PopupClaim"); ++f) engine.Frame();  // the rewarded video plays
  ASSERT_TRUE(Showing("PopupClaim"));
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN, 0), 40);  // nothing before the claim
  ASSERT_TRUE(Tap("PopupClaim/Box/ClaimButton"));
  auto* counter = Ui("Result/CoinBox/CoinResult")->GetComponent<ink::Text>();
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
