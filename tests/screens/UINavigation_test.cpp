/*
 * Steps a simulated game scene frame by frame and checks which panels, fades and popups the
 * navigation object has switched on. The harness owns the engine and supplies that object; a test
 * creates the scene objects it needs, assigns them to public fields, acts, and then advances
 * frames or simulated seconds. Fades and the delayed result panel move only while the engine runs,
 * so the checks depend on how far time has been stepped since the action.
 */
#include "screens/UINavigation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vocabulary/Data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/PopupManager.h"
#include "meta/Setting.h"
#include "screens/ResultUIManager.h"
#include "support/GameSceneHarness.h"

namespace {

class UINavigationTest : public ::testing::Test {
 protected:
  // Must stay declared before nav: members are initialised in declaration order, and nav is read
  // out of the finished harness.
  GameSceneHarness scene{GameSceneHarness::kBuiltInCode};
  UINavigation* nav = scene.nav;
  // Registers a button at z = 5 while the tested points lie at z = 0 or -3, so a distance that
  // included z would exceed the radius in each case.
  ink::GameObject* Button(float x, float y) {
    ink::GameObject* b = scene.engine.CreateObject("Button");
    b->transform.SetPosition({x, y, 5});
    nav->buttonsIngame.push_back(b);
    return b;
  }
};

// The result reads opposite to the method's name: true means the point is clear of the registered
// buttons, and an empty list is clear as well. The origin is clear because its nearest button, at
// (1, 1), is about 1.41 away.
TEST_F(UINavigationTest, IsOverButtonIsFalseOnlyStrictlyInsideTheRadius) {
  EXPECT_TRUE(nav->IsOverButton({0, 0, 0}));  // no buttons
  Button(10, 10);
  Button(-10, 10);
  Button(1, 1);
  const struct {
    ink::Vec3 point;
    bool clear;
  } cases[] = {
      {{1.7f, 1, 0}, true},     // exactly 0.7 away counts as clear
      {{1.69f, 1, 0}, false},   // 0.69 from the third button
      {{1, 1.5f, -3}, false},   // z is ignored
      {{0, 0, 0}, true},
  };
  for (auto c : cases) EXPECT_EQ(nav->IsOverButton(c.point), c.clear) << c.point.x << "," << c.point.y;
}

TEST_F(UINavigationTest, StartShowsHomeWithTheStoredCoins) {
  // The harness has already created one navigation object, so this is the second in the scene and
  // must not take over the shared instance.
  auto* fresh = scene.engine.CreateObject("Fresh")->AddComponent<UINavigation>();
  EXPECT_EQ(UINavigation::Instance.get(), nav);  // the first one stays the instance
  fresh->homePanel = scene.engine.CreateObject("Home");
  fresh->fadePanel = scene.engine.CreateObject("Fade");
  fresh->gamePlayPanel = scene.engine.CreateObject("GamePlay");
  fresh->coinHomeTxt = scene.engine.CreateObject("HomeCoins")->AddComponent<ink::Text>();
  scene.engine.Frame();
  EXPECT_TRUE(fresh->homePanel->activeSelf());
  EXPECT_FALSE(fresh->fadePanel->activeSelf());
  EXPECT_FALSE(fresh->gamePlayPanel->activeSelf());
  EXPECT_EQ(fresh->coinHomeTxt->text, "0");
}

TEST_F(UINavigationTest, FadeHoldsTheLockCoversAtTheCallbackAndClears) {
  ink::GameObject* cover = scene.engine.CreateObject("Fade");
  auto* image = cover->AddComponent<ink::Image>();
  nav->fadePanel = cover;
  scene.engine.Frame();
  float alphaAtCallback = -1;
  // The counter goes up only after Frame returns, so a callback that runs during the tenth frame
  // reads 9.
  int framesToCallback = 0, frames = 0;
  nav->FadeScreen([&] {
    alphaAtCallback = image->color.a;
    framesToCallback = frames;
  });
  EXPECT_TRUE(nav->multiTouch);
  EXPECT_TRUE(cover->activeSelf());
  // The cap of 100 frames turns a lock that is never released into a failed check instead of an
  // endless loop.
  while (nav->multiTouch && frames < 100) {
    scene.engine.Frame();
    ++frames;
  }
  EXPECT_FLOAT_EQ(alphaAtCallback, 1.0f);
  EXPECT_EQ(framesToCallback, 9);  // during the tenth frame
  EXPECT_EQ(frames, 20);  // one step per frame at 60 frames per second
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FLOAT_EQ(image->color.r, 0.5f);
  EXPECT_NEAR(image->color.a, 0.0f, 1e-6);

  nav->FadeScreen();  // no callback: still runs its course
  scene.engine.RunFrames(20);
  EXPECT_FALSE(nav->multiTouch);
}

// The multi-touch flag stays false here, so it cannot be used to wait for the end; the test counts
// frames instead. The callback comes in frame 20 and the cover goes away in frame 40, against 10
// and 20 for FadeScreen.
TEST_F(UINavigationTest, ReplayFadeLeavesTheLockAloneAndTakesTwiceAsLong) {
  nav->fadePanel = scene.engine.CreateObject("Fade");
  scene.engine.Frame();
  bool called = false;
  nav->FadeScreenToReplay([&] { called = true; });
  EXPECT_FALSE(nav->multiTouch);
  // Every wait of this fade lasts two frames: 20 frames rising, 20 falling.
  scene.engine.RunFrames(19);
  EXPECT_FALSE(called);
  scene.engine.Frame();
  EXPECT_TRUE(called);
  scene.engine.RunFrames(19);
  EXPECT_TRUE(nav->fadePanel->activeSelf());
  scene.engine.Frame();
  EXPECT_FALSE(nav->fadePanel->activeSelf());
}

TEST_F(UINavigationTest, ResultOpensASecondLaterOnlyWhileALevelIsInPlay) {
  scene.WriteLevel(1);
  scene.Play(0);
  scene.engine.Frame();
  scene.gm->Lose();
  EXPECT_FALSE(nav->resultPanel->activeSelf());
  // Checks at 0.9 s and then at 1.1 s in total bracket the one-second delay between losing and the
  // panel.
  scene.engine.RunSeconds(0.9);
  EXPECT_FALSE(nav->resultPanel->activeSelf());
  scene.engine.RunSeconds(0.2);
  EXPECT_TRUE(nav->resultPanel->activeSelf());
  EXPECT_TRUE(scene.gm->CanBackGame);

  nav->resultPanel->SetActive(false);
  GameManager::Instance->levelInPlay = false;
  // The flag is already off when the panel is asked for, and 1.5 s is well past the delay, so a
  // closed panel means the request had no effect rather than being still on its way.
  nav->ShowResultPanel(2);
  scene.engine.RunSeconds(1.5);
  EXPECT_FALSE(nav->resultPanel->activeSelf());
}

TEST_F(UINavigationTest, WinOpensTheRatePopupWhenTheLevelMatchesTheConfig) {
  ink::GameObject* popupObj = scene.engine.CreateObject("Popup");
  nav->popup = popupObj->AddComponent<PopupManager>();
  ink::GameObject* settingObj = scene.engine.CreateObject("Settings");
  auto* setting = settingObj->AddComponent<Setting>();
  setting->RatePopup = scene.engine.CreateObject("Rate");
  setting->RatePopup->SetActive(false);
  nav->setting = setting;
  // Levels are written by a number starting at 1 and played by an index starting at 0, so Play(4)
  // below plays level 5. The configured value is compared with the number, which is why 5 matches
  // and 4 does not.
  scene.WriteLevel(5);
  popupObj->SetActive(false);

  const struct {
    bool hasConfig;
    int config;
    bool rate;
  } cases[] = {{true, 5, true}, {true, 4, false}, {false, 0, false}};
  for (auto c : cases) {
    // Clears the value left by the previous row; without this the last row, which needs the key to
    // be absent, would still find 4.
    ink::Prefs::DeleteAll();
    if (c.hasConfig) ink::Prefs::SetInt(Data::FIREBASE_LEVEL_SHOW_RATE_CONFIG, c.config);
    popupObj->SetActive(false);
    settingObj->SetActive(true);
    setting->RatePopup->SetActive(false);
    scene.Play(4);
    scene.CompleteStrokeAndWait();
    scene.engine.RunSeconds(1.1);
    EXPECT_TRUE(nav->resultPanel->activeSelf());
    EXPECT_EQ(setting->RatePopup->activeSelf(), c.rate) << c.config;
    EXPECT_EQ(popupObj->activeSelf(), c.rate) << c.config;
    // The settings object and the rate popup are exclusive: opening the popup switches the
    // settings object off, so it has to be switched on again before each row.
    EXPECT_EQ(settingObj->activeSelf(), !c.rate) << c.config;
  }
}

}  // namespace
