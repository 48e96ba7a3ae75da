// The meta screens as the packaged game scene wires them.
#include <gtest/gtest.h>

#include "vocabulary/Data.h"
#include "engine/store/prefs.h"
#include "screens/UINavigation.h"
#include "support/GameSceneHarness.h"

namespace {

TEST(MetaScene, FirstStartWritesTheDefaultSettingsAndStillOpensOnHome) {
  GameSceneHarness scene;
  // The fallback of -1 makes a key that was never written fail, where a fallback of 1 would hide
  // it.
  for (const char* key : {Data::IS_MUSIC_ON, Data::IS_SOUND_ON, Data::IS_VIBRATE_ON})
    EXPECT_EQ(ink::Prefs::GetInt(key, -1), 1) << key;
  UINavigation* nav = scene.nav;
  // Asserted, since the lines below dereference the navigation and its panel.
  ASSERT_NE(nav, nullptr);
  ASSERT_NE(nav->settingPanel.get(), nullptr);
  EXPECT_FALSE(nav->settingPanel->activeSelf()) << "the panel wakes for its set-up, then hides";
  EXPECT_TRUE(nav->homePanel->activeSelf());
}

}  // namespace
