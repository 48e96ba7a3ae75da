// The packaged game scene: its long-lived components are wired to live screen objects.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "audio/SoundController.h"
#include "vocabulary/DataManager.h"
#include "flow/GameManager.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/UINavigation.h"
#include "support/GameSceneHarness.h"

namespace {

// The player knows before tapping: every control whose handler plays a rewarded video
// carries the video icon.
TEST(GameSceneLayout, EveryControlThatPlaysAVideoShowsTheVideoIcon) {
  // Reads the scene file as plain JSON, so controls on hidden panels are covered without running
  // the game.
  std::ifstream in(std::string(INK_ASSETS_DIR) + "/scenes/Game.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  const std::set<std::string> videoHandlers = {"ShowHint", "SkipLevelClick", "VitLotClick", "WatchVideoClick",
                                               "ShowReward"};
  // Searches the control and everything beneath it, since the icon may sit on a child. A
  // std::function is used because the lambda calls itself.
  std::function<bool(const nlohmann::json&)> hasIcon = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("sprite", "") == "Art/Ui/Video") return true;
    for (const auto& child : o.value("children", nlohmann::json::array()))
      if (hasIcon(child)) return true;
    return false;
  };
  int found = 0;
  // Walks the whole tree and looks at each onClick call by its method name. A handler that starts
  // to play a video must be added to the set above, or its controls go unchecked.
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      for (const auto& call : c.value("onClick", nlohmann::json::array()))
        if (videoHandlers.count(call.value("method", ""))) {
          ++found;
          EXPECT_TRUE(hasIcon(o)) << o.value("name", "") << " plays a video without the icon";
        }
    for (const auto& child : o.value("children", nlohmann::json::array())) visit(child);
  };
  visit(scene);
  // Without this floor the test would pass with nothing checked if the handlers were renamed or
  // the layout keys changed.
  EXPECT_GE(found, 5);
}

class GameSceneTest : public ::testing::Test {
 protected:
  // Must stay the first member: the ones below are initialised from it, and members are built in
  // the order of declaration.
  GameSceneHarness scene;
  ink::Engine& engine = scene.engine;
  GameManager* gm = scene.gm;
  UINavigation* nav = scene.nav;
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
  // Mind the sense of the result: IsOverButton gives false on the hint button and true on the open
  // play field.
  EXPECT_FALSE(nav->IsOverButton(hint));
  EXPECT_TRUE(nav->IsOverButton({0, -2, 0}));  // the play field
  // The button lies inside the camera's view.
  const ink::Vec3 viewport = ink::Camera::main()->WorldToViewportPoint(hint);
  // Viewport coordinates run from 0 to 1 starting at the bottom left, so both values above 0.5 put
  // the button in the upper right quarter.
  EXPECT_GT(viewport.x, 0.5f);
  EXPECT_LT(viewport.x, 1.0f);
  EXPECT_GT(viewport.y, 0.5f);
  EXPECT_LT(viewport.y, 1.0f);
}

}  // namespace
