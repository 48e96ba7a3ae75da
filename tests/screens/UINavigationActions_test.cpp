/*
 * Calls the navigation's click handlers directly and checks what they do to the level, the panels
 * and the stored progress. Many of the actions take a lock and run behind a fade, so a test
 * usually makes the call, looks at what must hold at once, then lets Settle run the frames until
 * the lock is free. The game manager and the store are shared with the scene, and panels that a
 * test looks at are created by hand where needed.
 */
#include <gtest/gtest.h>

#include "vocabulary/Data.h"
#include "screens/UINavigation.h"
#include "support/GameSceneHarness.h"

namespace {

class UINavigationActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates are numbered from one and levels from zero, so these twelve serve the indices 0 to
    // 11.
    for (int n = 1; n <= 12; ++n) scene.WriteLevel(n);
    nav->homePanel = scene.engine.CreateObject("Home");
    nav->fadePanel = scene.engine.CreateObject("Fade");
  }
  // Runs frames until the lock is released and the fade is over.
  void Settle() { scene.engine.RunFrames(45); }
  // Declared before the two pointers below, which are read from it as they are initialised in
  // order of declaration.
  GameSceneHarness scene{GameSceneHarness::kBuiltInCode};
  UINavigation* nav = scene.nav;
  GameManager* gm = scene.gm;
};

// With no stored progress PLAY has to write both entries itself, at once, while the level waits
// for the fade to cover the screen.
TEST_F(UINavigationActionsTest, PlayOnFirstLaunchStartsLevelZeroBehindTheLockedFade) {
  nav->PlayClick();
  EXPECT_EQ(ink::Prefs::GetInt(Data::CURRENT_LEVEL, -1), 0);
  EXPECT_EQ(ink::Prefs::GetInt(Data::PASS_LEVEL, -1), 0);
  EXPECT_TRUE(nav->multiTouch);
  nav->LevelSelected(5);  // dropped while the lock is held
  EXPECT_EQ(gm->CurrentLevel(), nullptr);  // loads only once the cover is opaque
  Settle();
  EXPECT_FALSE(nav->multiTouch);
  EXPECT_EQ(gm->GetCurrentLevelIndex(), 0);
  EXPECT_FALSE(nav->homePanel->activeSelf());
  EXPECT_TRUE(nav->gamePlayPanel->activeSelf());
}

// Between losing and the result screen both ways out are refused: the level stays loaded and in
// play. Once the result is up, the same home click goes through.
TEST_F(UINavigationActionsTest, BackAndHomeWaitForTheResultScreen) {
  scene.Play(2);
  scene.Level()->OnStrokeComplete();
  gm->Lose();  // CanBackGame is false until the result shows
  nav->HomeClick();
  EXPECT_TRUE(GameManager::Instance->levelInPlay);
  nav->BackGamePlayClick();
  EXPECT_FALSE(nav->multiTouch);  // released at once
  EXPECT_NE(gm->CurrentLevel(), nullptr);
  // Long enough for the result screen to appear and the refusal to end.
  scene.engine.RunSeconds(1.1);
  nav->HomeClick();
  EXPECT_FALSE(GameManager::Instance->levelInPlay);
  EXPECT_EQ(gm->CurrentLevel(), nullptr);  // destroyed before the fade
  Settle();
  EXPECT_TRUE(nav->homePanel->activeSelf());
  EXPECT_FALSE(nav->resultPanel->activeSelf());
}

TEST_F(UINavigationActionsTest, InGameReplayIgnoresTheOldLevelsOutcomeAndRestarts) {
  scene.Play(3);
  nav->ReplayInGameClick();
  EXPECT_TRUE(GameManager::Instance->replayUnderWay);
  // Comes from the level being replaced; the stage has to stay at playing, or the restarted level
  // would begin as lost.
  gm->Lose();
  EXPECT_EQ(gm->gameStage, GameStage::playing);
  Settle();
  EXPECT_FALSE(nav->multiTouch);
  EXPECT_EQ(gm->GetCurrentLevelIndex(), 3);
  EXPECT_TRUE(GameManager::Instance->replayUnderWay);  // until the new stroke completes
}

TEST_F(UINavigationActionsTest, NextLevelPlaysTheStoredLevelPlusOne) {
  scene.Play(6);
  nav->NextLevelClick();
  Settle();
  EXPECT_EQ(gm->GetCurrentLevelIndex(), 7);
  // The advance is stored too, so the entry and the running level agree on 7.
  EXPECT_EQ(ink::Prefs::GetInt(Data::CURRENT_LEVEL, -1), 7);
}

TEST_F(UINavigationActionsTest, BackToTheGridDuringTheCountdownBringsNoResultLater) {
  nav->selectLevelPanel = scene.engine.CreateObject("SelectLevel");
  scene.Play(1);
  scene.Level()->OnStrokeComplete();
  scene.engine.RunSeconds(2);  // the countdown runs
  nav->BackGamePlayClick();
  // Long enough for the abandoned countdown to have run out, so a win left pending would have
  // shown by now.
  scene.engine.RunSeconds(12);
  EXPECT_NE(gm->gameStage, GameStage::win);
  EXPECT_FALSE(nav->resultPanel->activeSelf());
  EXPECT_TRUE(nav->selectLevelPanel->activeSelf());
}

TEST_F(UINavigationActionsTest, ALevelWithoutATemplateLeadsToTheLevelGridInstead) {
  nav->selectLevelPanel = scene.engine.CreateObject("SelectLevel");
  // Hidden first, so that finding it active later proves the navigation opened it.
  nav->selectLevelPanel->SetActive(false);
  scene.Play(11);  // the last template written
  // This asks for index 12, which would need a thirteenth template.
  nav->NextLevelClick();
  Settle();
  EXPECT_EQ(gm->CurrentLevel(), nullptr);
  EXPECT_TRUE(nav->selectLevelPanel->activeSelf());
  EXPECT_FALSE(nav->gamePlayPanel->activeSelf());
  EXPECT_FALSE(GameManager::Instance->levelInPlay);
  EXPECT_FALSE(nav->multiTouch);
}

TEST_F(UINavigationActionsTest, SkipCountsTheLevelAndAdvancesPassLevel) {
  // In the first row level 4 keeps its 2 stars, level 5 gets an entry of 0 and pass goes from 4 to
  // 5. In the third, pass is already 9 and stays there. In the last, skipping 299 still creates
  // the entry for 300, but pass remains 299.
  const struct {
    int c, stars, nextStars, pass;  // -1: no entry
    int wantStars, wantNext, wantPass;
  } cases[] = {
      {4, 2, -1, 4, 2, 0, 5},      // stars kept
      {4, -1, 3, 4, 1, 3, 5},      // no entry: one star; the next keeps its three
      {4, 0, -1, 9, 1, 0, 9},      // a replayed early level leaves pass alone
      {298, 0, -1, 298, 1, 0, 299},
      {299, 0, -1, 299, 1, 0, 299},
  };
  for (auto c : cases) {
    // The cases share one scene and store, so entries left by the case before would pass for this
    // one's -1.
    ink::Prefs::DeleteAll();
    if (c.stars >= 0) ink::Prefs::SetInt(Data::LevelKey(c.c), c.stars);
    if (c.nextStars >= 0) ink::Prefs::SetInt(Data::LevelKey(c.c + 1), c.nextStars);
    ink::Prefs::SetInt(Data::PASS_LEVEL, c.pass);
    nav->SkipLevel(c.c);
    EXPECT_EQ(ink::Prefs::GetInt(Data::LevelKey(c.c), -1), c.wantStars) << c.c;
    EXPECT_EQ(ink::Prefs::GetInt(Data::LevelKey(c.c + 1), -1), c.wantNext) << c.c;
    EXPECT_EQ(ink::Prefs::GetInt(Data::PASS_LEVEL, -1), c.wantPass) << c.c;
    // Lets the skip's transition finish before the next case starts another one.
    Settle();
  }
  // The last case skipped 299, so the index reads 300 even though pass stopped at 299.
  EXPECT_EQ(gm->GetCurrentLevelIndex(), 300);
}

}  // namespace
