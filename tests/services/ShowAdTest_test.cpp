/*
 * Exercises the simulated ad panels with a fake mediation service, a store in memory and a clock
 * the test can freeze. The fixture wires one component to its interstitial, reward and banner
 * objects, and the tests show an ad, press its buttons and check what the caller's callback
 * received. The two kinds of callback differ after a close: the reward one is reported once and
 * then dropped, while the interstitial action stays held and runs again on a further close.
 */
#include "services/ShowAdTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAdMediation.h"
#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "engine/services/temp_data_dir.h"
#include "engine/services/utc_clock.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/IronSourceAdsManager.h"
#include "services/UtcStamp.h"

namespace {

using namespace std::chrono_literals;

class ShowAdTestTest : public ::testing::Test {
 protected:
  // The store and the mediation client are replaced before any object exists, so components
  // created here find the substitutes from the start.
  ShowAdTestTest() {
    ink::Prefs::UseMemory();
    ink::services::ServiceClients::Current().Install(std::make_unique<FakeAdMediation>());
    inter = engine.CreateObject("Inter");
    reward = engine.CreateObject("Reward");
    banner = engine.CreateObject("Banner");
    ink::GameObject* g = engine.CreateObject("AdTest");
    g->SetActive(false);  // fields first, then the creation call, as a loaded scene does
    panel = g->AddComponent<ShowAdTest>();
    panel->adInter = inter;
    panel->adReward = reward;
    panel->adBanner = banner;
    panel->closeAdInterButton = Button(inter, "CloseInter");
    panel->closeAdRewardButton = Button(reward, "CloseReward");
    panel->receiveAdRewardButton = Button(reward, "Receive");
    panel->messAdRewardText = engine.CreateObject("Message")->AddComponent<ink::Text>();
    g->SetActive(true);
  }
  ink::Button* Button(ink::GameObject* parent, const std::string& name) {
    ink::GameObject* g = engine.CreateObject(name);
    g->transform.SetParent(&parent->transform);
    return g->AddComponent<ink::Button>();
  }

  // Declared before the engine, so the folder is made first and goes only after the engine has
  // been destroyed.
  TempDataDir dir;
  ink::Engine engine;
  ink::GameObject* inter = nullptr;
  ink::GameObject* reward = nullptr;
  ink::GameObject* banner = nullptr;
  ShowAdTest* panel = nullptr;
};

// The fixture never hides the three panels itself, so the first checks cover what the component
// does on activation. Hiding the banner logs the same "Show Banner" line as showing it, hence a
// count of 2.
TEST_F(ShowAdTestTest, StartsHiddenAndTheBannerLogsEitherWay) {
  EXPECT_FALSE(inter->activeSelf());
  EXPECT_FALSE(reward->activeSelf());
  EXPECT_FALSE(banner->activeSelf());
  ink::LogCapture log;
  panel->AdBannerNegative(true);
  EXPECT_TRUE(banner->activeSelf());
  panel->AdBannerNegative(false);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(log.Count("===========> Show Banner"), 2u);
}

TEST_F(ShowAdTestTest, RewardIsReportedOnceOnCloseAndOnlyTrueAfterReceiving) {
  // Two presses still give a single true. The rounds share one panel, so the third also proves
  // that showing the ad puts the text back from "Success" to "NO Reward".
  struct Case {
    int receivePresses;
    std::vector<bool> reported;
  } cases[] = {{0, {false}}, {1, {true}}, {2, {true}}};
  for (const auto& c : cases) {
    std::vector<bool> got;
    panel->ShowAdReward([&](bool earned) { got.push_back(earned); });
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_EQ(panel->messAdRewardText->text, "NO Reward");
    for (int i = 0; i < c.receivePresses; ++i) panel->receiveAdRewardButton->Click();
    if (c.receivePresses) {
      EXPECT_EQ(panel->messAdRewardText->text, "Success");
    }
    panel->closeAdRewardButton->Click();
    panel->CloseAdReward();  // a second close has nothing left to report
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_EQ(got, c.reported) << c.receivePresses << " presses";
  }
}

TEST_F(ShowAdTestTest, ClosingTheInterstitialRunsItsActionAndStampsThePacingClock) {
  ink::GameObject* ads = engine.CreateObject("Ads");
  auto* pacing = ads->AddComponent<IronSourceAdsManager>();
  ASSERT_EQ(IronSourceAdsManager::Instance.get(), pacing);
  auto& clock = engine.Service<ink::services::UtcClock>();
  const auto later = clock.Now() + 3600s;
  // An hour ahead, so a stamp taken before this point could not match the one expected after the
  // close.
  clock.Freeze(later);

  int closed = 0;
  panel->ShowAdInter([&] { ++closed; });
  EXPECT_TRUE(inter->activeSelf());
  EXPECT_EQ(closed, 0) << "the simulated interstitial runs its action only on close";
  panel->closeAdInterButton->Click();
  EXPECT_FALSE(inter->activeSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ink::Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), FormatUtcStamp(later));
  // No new show comes between the two closes, so the count going from 1 to 2 comes from the same
  // action.
  panel->CloseAdInter();
  EXPECT_EQ(closed, 2) << "the action stays held";
}

TEST_F(ShowAdTestTest, AnActionThatShowsTheInterstitialAgainFinishesAndHandsOver) {
  std::vector<std::string> ran;
  const std::string first = "first", second = "second";
  // The strings are captured by value on purpose: showing again replaces the held action while it
  // is still running, and reading its own copy of "first" afterwards would go wrong if that
  // replacement destroyed it.
  panel->ShowAdInter([&, first] {
    panel->ShowAdInter([&, second] { ran.push_back(second); });
    ran.push_back(first);  // still this action's own capture
  });
  panel->CloseAdInter();
  // This would fail if closing hid the panel after running the action, since that would undo the
  // nested show.
  EXPECT_TRUE(inter->activeSelf()) << "shown again by the action";
  panel->CloseAdInter();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
