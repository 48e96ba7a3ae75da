/*
 * Drives simulated ads and checks the panels a player would see. A test loads an ad, runs the
 * engine past the load delay, shows the ad, then finds its panel and presses Close through the
 * button. Time passes only through RunSeconds, so countdowns can be checked at chosen moments.
 */
#include "engine/services/ad_panels.h"

#include <gtest/gtest.h>

#include "engine/services/simulated_ad_mediation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "temp_data_dir.h"

namespace ink::services {
namespace {

class AdPanelsTest : public ::testing::Test {
 protected:
  AdPanelsTest() {
    AdSimulationSettings s;
    s.loadDelay = 0.1;
    s.videoSeconds = 3;
    auto presenter = std::make_unique<AdPanels>();
    // The pointer is kept before ownership moves into the mediation, so it is valid only while ads
    // lives.
    panels = presenter.get();
    ads = std::make_unique<SimulatedAdMediation>(s, engine.Service<MainThreadQueue>(), [] { return true; },
                                                 std::move(presenter));
  }
  static bool ClickClose(GameObject* panel) {
    Transform* close = panel->transform.Find("Close");
    return close && close->gameObject()->GetComponent<Button>()->Click();
  }
  static std::string CountdownText(GameObject* panel) {
    for (Text* t : panel->GetComponentsInChildren<Text>())
      if (t->text.rfind("Reward", 0) == 0) return t->text;
    return "";
  }

  // Members are destroyed in reverse order, so ads goes before the engine whose queue it was
  // given.
  TempDataDir dir;
  Engine engine;
  AdPanels* panels = nullptr;
  std::unique_ptr<SimulatedAdMediation> ads;
};

TEST_F(AdPanelsTest, RewardedVideoCountsDownAndItsCloseButtonCloses) {
  ads->LoadRewardedVideo();
  engine.RunSeconds(0.2);
  ads->ShowRewardedVideo();
  GameObject* video = panels->rewardedVideo();
  ASSERT_TRUE(video && video->activeSelf());
  EXPECT_EQ(CountdownText(video), "Reward in 3 s");
  // With 1.5 s left the text says 2, so the countdown rounds up. The next 1.6 s bring the total to
  // 3.1 s, just past the 3 s video.
  engine.RunSeconds(1.5);
  EXPECT_EQ(CountdownText(video), "Reward in 2 s");
  engine.RunSeconds(1.6);
  EXPECT_TRUE(ads->rewardEarned());
  EXPECT_EQ(CountdownText(video), "Reward earned");
  ASSERT_TRUE(ClickClose(video));
  EXPECT_FALSE(video->activeSelf());
  EXPECT_EQ(ads->showing(), SimulatedAdMediation::Showing::Nothing);
}

TEST_F(AdPanelsTest, InterstitialStaysUntilClosedAndTheBannerSitsAtTheBottom) {
  ads->LoadInterstitial();
  ads->LoadBanner({}, BannerPosition::Bottom);
  ads->DisplayBanner();
  engine.RunSeconds(0.2);
  ads->ShowInterstitial();
  // Ten seconds is well beyond the 3 s set for videos, so a card that borrowed that timer would be
  // gone by now.
  engine.RunSeconds(10);
  GameObject* card = panels->interstitial();
  ASSERT_TRUE(card && card->activeSelf()) << "a player closes it, not a timer";
  ASSERT_TRUE(ClickClose(card));
  EXPECT_FALSE(card->activeSelf());

  GameObject* banner = panels->banner();
  ASSERT_TRUE(banner && banner->activeSelf());
  EXPECT_LT(banner->transform.position().y, -5.5f);
}

}  // namespace
}  // namespace ink::services
