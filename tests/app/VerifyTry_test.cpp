// A try of the level-proving bot is judged on the level it was drawn in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/headless_run.h"
#include "app/level_run.h"
#include "app/verify_candidates.h"
#include "app/verify_level.h"
#include "engine/core/resources.h"
#include "engine/store/prefs.h"
#include "screens/UINavigation.h"
#include "verify_fixture.h"

namespace {

// A stroke pressed on the replay button that shields the dog and comes back to the
// button: the release clicks it and the game restarts the level, so the try says nothing
// about the level, however the restarted one ends.
TEST(VerifyTry, AStrokeThatPressesTheReplayButtonProvesNothing) {
  VerifyFixtureAssets fixture("ink_verify_try");
  const std::string savedRoot = ink::Resources::AssetsRoot();
  ink::Resources::SetAssetsRoot(fixture.assets().string());
  ASSERT_FALSE(app::PrepareHeadlessRun(std::getenv("INKSHIELD_DATA_DIR")).has_value());

  app::LevelLayout layout;
  ink::Vec2 replay{};
  {
    ink::Prefs::UseMemory();
    app::HeadlessLevel level(0);
    ASSERT_TRUE(level.error().empty()) << level.error();
    layout = level.Layout();
    for (const auto& button : UINavigation::Instance->buttonsIngame)
      if (button && button->name == "ReplayButton") replay = button->transform.position().xy();
  }
  ASSERT_NE(replay.y, 0.0f) << "no replay button";

  app::Stroke shield;
  for (const app::Candidate& c : app::SimpleFamily(layout, {0.5}))
    if (app::PlayTry(0, shield = app::Trace(c)).stage == GameStage::win) break;
  ASSERT_EQ(app::PlayTry(0, shield).stage, GameStage::win);

  app::Stroke throughTheButton = shield;
  throughTheButton.points.insert(throughTheButton.points.begin(), replay);
  throughTheButton.points.insert(throughTheButton.points.end(), 4, replay);
  EXPECT_EQ(app::PlayTry(0, throughTheButton).stage, GameStage::idle);
  ink::Resources::SetAssetsRoot(savedRoot);
}

}  // namespace
