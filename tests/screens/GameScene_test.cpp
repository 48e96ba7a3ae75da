// The packaged game scene: its long-lived components are wired to live screen objects.
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "vocabulary/DataManager.h"
#include "flow/GameManager.h"
#include "vocabulary/GameScenes.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/UINavigation.h"

namespace {

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ink::Prefs::UseMemory();
    ASSERT_TRUE(LoadGameScene(engine));
    engine.Frame();
    gm = GameManager::Instance.get();
    nav = UINavigation::Instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(nav, nullptr);
  }
  ink::Engine engine;
  GameManager* gm = nullptr;
  UINavigation* nav = nullptr;
};

TEST_F(GameSceneTest, ManagersReachLiveScreensAndStartAtHome) {
  EXPECT_NE(SoundController::Instance.get(), nullptr);
  EXPECT_NE(DataManager::Instance.get(), nullptr);
  ASSERT_NE(ink::Camera::main(), nullptr);
  for (ink::GameObject* g : {gm->rootLevel.get(), gm->hintButton.get(), gm->nextButton.get(),
                             gm->skipLevelButton.get(), nav->homePanel.get(), nav->gamePlayPanel.get(),
                             nav->resultPanel.get(), nav->fadePanel.get(), nav->dogSkeleton.get()}) {
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->dormant()) << g->name;  // the scene's copy, not the template
  }
  ASSERT_EQ(gm->starLst.size(), 3u);
  ASSERT_NE(gm->processDrawImg.get(), nullptr);
  EXPECT_EQ(gm->processDrawImg->type, ink::ImageType::Filled);
  EXPECT_TRUE(nav->homePanel->activeSelf());
  EXPECT_FALSE(nav->gamePlayPanel->activeSelf());
  EXPECT_EQ(nav->coinHomeTxt->text, "0");
}

TEST_F(GameSceneTest, InGameButtonsSitInWorldUnitsForTheDrawingTest) {
  ASSERT_FALSE(nav->buttonsIngame.empty());
  nav->StartLevel(0);
  engine.Frame();
  const ink::Vec3 hint = gm->hintButton->transform.position();
  EXPECT_FALSE(nav->IsOverButton(hint));
  EXPECT_TRUE(nav->IsOverButton({0, -2, 0}));  // the play field
  // The button lies inside the camera's view.
  const ink::Vec3 viewport = ink::Camera::main()->WorldToViewportPoint(hint);
  EXPECT_GT(viewport.x, 0.5f);
  EXPECT_LT(viewport.x, 1.0f);
  EXPECT_GT(viewport.y, 0.5f);
  EXPECT_LT(viewport.y, 1.0f);
}

}  // namespace
