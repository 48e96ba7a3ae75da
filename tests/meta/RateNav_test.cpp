/*
 * Opens the rating popup the way a player does, from the settings panel, and checks what a star
 * tap changes: the lit stars, the thanks, the store page and the stored flag that hides the rate
 * button. The second test feeds pointer clicks straight to the popup to show when its background
 * closes it.
 */
#include "meta/RateNav.h"

#include "support/GameSceneHarness.h"
#include "vocabulary/Data.h"
#include "engine/platform/application_identifier.h"

namespace {

class RateTest : public ::testing::Test {
 protected:
  void SetUp() override { ink::Prefs::UseMemory(); }
  // Goes through the settings button, so that hiding the settings panel is checked on the way. The
  // waits let the panel and the popup settle before they are used.
  static RateNav* OpenFromSettings(GameSceneHarness& scene) {
    scene.nav->settingPanel->SetActive(true);
    scene.Run(0.3);
    EXPECT_TRUE(scene.Tap("UI/Settings/Box/RateButton"));
    scene.Run(0.5);
    EXPECT_FALSE(scene.nav->settingPanel->activeSelf());
    return scene.Get<RateNav>("UI/Rate");
  }
  static float StarAlpha(GameSceneHarness& scene, int i) {
    return scene.Get<ink::Image>("UI/Rate/Box/Star" + std::to_string(i) + "/Star")->color.a;
  }
};

TEST_F(RateTest, FewerThanFiveStarsThankAndKeepTheRateButtonFiveOpenTheStoreForGood) {
  struct Case {
    // Counted from 0, so 2 is the third star and 4 the fifth.
    int star;
    bool thanks, store;
  } cases[] = {{2, true, false}, {4, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.star);
    ink::Prefs::UseMemory();
    GameSceneHarness scene(GameSceneHarness::kVideoWatched);
    OpenFromSettings(scene);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StarAlpha(scene, i), 0.0f) << "no star before a tap";
    ASSERT_TRUE(scene.Tap("UI/Rate/Box/Star" + std::to_string(c.star)));
    // A tap lights its own star and those before it: star 2 gives alpha 1 for 0, 1 and 2, and 0
    // for 3 and 4.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StarAlpha(scene, i), i <= c.star ? 1.0f : 0.0f) << i;
    EXPECT_EQ(scene.Obj("UI/Rate/Box/Thanks")->activeSelf(), c.thanks);
    const auto& urls = ink::Platform::RecordedRequests().openedUrls;
    if (c.store) {
      ASSERT_EQ(urls.size(), 1u);
      EXPECT_EQ(urls[0], "market://details?id=" + ink::Platform::ApplicationIdentifier());
    } else {
      EXPECT_TRUE(urls.empty());
    }
    EXPECT_EQ(ink::Prefs::HasKey(Data::SHOW_RATE), c.store);
    scene.Get<RateNav>("UI/Rate")->Exit();
    scene.Run(0.3);
    // Showing the panel again makes it decide afresh whether the rate button appears: gone once
    // the flag is stored, still there after fewer stars.
    scene.nav->settingPanel->SetActive(true);
    EXPECT_EQ(scene.Obj("UI/Settings/Box/RateButton")->activeSelf(), !c.store);
  }
}

TEST_F(RateTest, TheBackgroundClosesThePopupOnlyOnceAStarWasTapped) {
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  RateNav* rate = OpenFromSettings(scene);
  ink::PointerEventData outside;
  // The object under the pointer decides the outcome: the popup's root counts as background, while
  // its box does not.
  outside.pointerCurrentRaycast = scene.Obj("UI/Rate");
  rate->OnPointerClick(outside);
  scene.Run(0.3);
  EXPECT_TRUE(scene.Obj("UI/Rate")->activeSelf()) << "no way out before a star";
  ASSERT_TRUE(scene.Tap("UI/Rate/Box/Star1"));
  ink::PointerEventData onBox;
  onBox.pointerCurrentRaycast = scene.Obj("UI/Rate/Box");
  rate->OnPointerClick(onBox);
  scene.Run(0.3);
  EXPECT_TRUE(scene.Obj("UI/Rate")->activeSelf());
  rate->OnPointerClick(outside);
  scene.Run(0.3);
  EXPECT_FALSE(scene.Obj("UI/Rate")->activeSelf());
  // Shown directly this time; waking alone has to clear canExit and the thanks.
  scene.Obj("UI/Rate")->SetActive(true);
  EXPECT_FALSE(rate->canExit) << "reopened, it starts over";
  EXPECT_FALSE(scene.Obj("UI/Rate/Box/Thanks")->activeSelf());
}

}  // namespace
