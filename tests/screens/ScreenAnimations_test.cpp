// The loading bar and the controls' entrance and idle animations, frame by frame.
#include <gtest/gtest.h>

#include "vocabulary/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/ButtonPopIn.h"
#include "screens/LoadingScene.h"
#include "screens/OuchTextAnimation.h"
#include "screens/PlayButtonAnimation.h"
#include "screens/UINavigation.h"

namespace {

float ScaleX(ink::GameObject* g) { return g->transform.localScale().x; }

class ScreenAnimationsTest : public ::testing::Test {
 protected:
  // Gives the object a rectangle and an image, which the animations under test move, dim or blink.
  ink::GameObject* Control(const std::string& name) {
    ink::GameObject* g = engine.CreateObject(name);
    g->AddComponent<ink::RectTransform>();
    g->AddComponent<ink::Image>();
    return g;
  }
  ink::Engine engine;
};

// Checks each pop-in from the moment it is shown: scale 0 through its delay, then close to full
// size. Hiding a button halfway must cancel the wait, not pause it.
TEST_F(ScreenAnimationsTest, PopInsWaitTheirDelayAndStartAgainWhenShownAgain) {
  const struct {
    const char* name;
    double delay;
  } cases[] = {{"next", 1.1}, {"skip", 1.1}, {"levels", 0.5}, {"replay", 0}};
  for (const auto& c : cases) {
    ink::GameObject* b = Control(c.name);
    // The animation is added while the button is hidden, so the SetActive(true) below is what
    // starts it.
    b->SetActive(false);
    // The std::string makes this a comparison of the text; two plain char pointers would be
    // compared by address.
    if (c.name == std::string("next")) b->AddComponent<NextButtonAnimation>();
    if (c.name == std::string("skip")) b->AddComponent<SkipButtonOnResultAnimation>();
    if (c.name == std::string("levels")) b->AddComponent<SelectLevelButtonAnimation>();
    if (c.name == std::string("replay")) b->AddComponent<ReplayButtonAnimation>();
    b->SetActive(true);
    EXPECT_EQ(ScaleX(b), 0) << c.name;
    if (c.delay > 0) {
      engine.RunSeconds(c.delay - 0.1);
      EXPECT_EQ(ScaleX(b), 0) << c.name;
      // Hidden mid-wait: shown again it waits the whole delay once more.
      b->SetActive(false);
      b->SetActive(true);
      // For a delay of 1.1 s the button has now waited twice 1.0 s. Had the first wait counted, it
      // would have popped in during this run.
      engine.RunSeconds(c.delay - 0.1);
      EXPECT_EQ(ScaleX(b), 0) << c.name;
      // Takes the clock 0.05 s past the delay, and the quarter second after it leaves room for the
      // pop itself.
      engine.RunSeconds(0.15);
    }
    engine.RunSeconds(0.25);
    // The bounds are wide because the scale may overshoot or already be in its idle motion at this
    // point.
    EXPECT_GT(ScaleX(b), 0.9f) << c.name;
    EXPECT_LT(ScaleX(b), 1.11f) << c.name;
    b->SetActive(false);
  }
}

TEST_F(ScreenAnimationsTest, IdleMotionsKeepGoing) {
  ink::GameObject* next = Control("next");
  next->AddComponent<NextButtonAnimation>();
  ink::GameObject* skip = Control("skip");
  skip->AddComponent<SkipButtonOnResultAnimation>();
  // The longer part is the 1.1 s delay; the remaining 0.3 s covers the pop, so the growth from 0
  // stays out of the lows measured below.
  engine.RunSeconds(1.4);  // both have popped in
  // The lows start above and the highs below any scale expected here, so the first frame replaces
  // them.
  float nextLow = 2, nextHigh = 0, skipLow = 2, skipHigh = 0;
  for (int f = 0; f < 300; ++f) {
    engine.Frame();
    nextLow = std::min(nextLow, ScaleX(next));
    nextHigh = std::max(nextHigh, ScaleX(next));
    skipLow = std::min(skipLow, ScaleX(skip));
    skipHigh = std::max(skipHigh, ScaleX(skip));
  }
  EXPECT_NEAR(nextHigh, 1.03f, 0.005f);
  EXPECT_NEAR(nextLow, 0.96f, 0.005f);
  EXPECT_LT(skipLow, 1.02f);
  EXPECT_GT(skipHigh, 1.08f);
}

TEST_F(ScreenAnimationsTest, PlayButtonDimsShrinksAndComesBackEveryCycle) {
  ink::GameObject* play = Control("play");
  ink::GameObject* icon = engine.CreateObject("Icon");
  icon->transform.SetParent(&play->transform);
  icon->AddComponent<ink::RectTransform>();
  play->AddComponent<PlayButtonAnimation>();
  auto* image = play->GetComponent<ink::Image>();
  // The second round shows that the motion repeats. A window of 140 frames is a little longer than
  // a cycle, so it takes in both extremes wherever in the cycle it begins.
  for (int cycle = 0; cycle < 2; ++cycle) {
    float dimmest = 1, largest = 0, smallest = 2;
    for (int f = 0; f < 140; ++f) {  // a cycle takes about 2.2 s
      engine.Frame();
      // Red alone is read as the measure of the dimming.
      dimmest = std::min(dimmest, image->color.r);
      largest = std::max(largest, ScaleX(play));
      smallest = std::min(smallest, ScaleX(play));
    }
    EXPECT_NEAR(dimmest, 0.8f, 1e-4f) << cycle;
    EXPECT_NEAR(largest, 1.05f, 0.01f) << cycle;
    EXPECT_NEAR(smallest, 0.85f, 0.01f) << cycle;
  }
}

TEST_F(ScreenAnimationsTest, OuchDropsInBlinksAndStaysVisible) {
  ink::GameObject* ouch = Control("ouch");
  ink::GameObject* panel = engine.CreateObject("LosePanel");
  panel->SetActive(false);
  // The target is assigned while the panel is still inactive, so it is in place when showing the
  // panel starts the animation. That start also has to hide the target, which was active until
  // then.
  panel->AddComponent<OuchTextAnimation>()->ouchObj = ouch;
  panel->SetActive(true);
  EXPECT_FALSE(ouch->activeSelf());
  // Checked at 0.95 s and again at 1.05 s, which puts the appearance at about one second.
  engine.RunSeconds(0.95);
  EXPECT_FALSE(ouch->activeSelf());
  engine.RunSeconds(0.1);
  EXPECT_TRUE(ouch->activeSelf());
  bool blinkedOff = false;
  for (int f = 0; f < 120; ++f) {
    engine.Frame();
    // Blinking switches the image off while the object itself stays active, so the image's flag is
    // what has to be watched.
    blinkedOff = blinkedOff || !ouch->GetComponent<ink::Image>()->enabled();
  }
  EXPECT_TRUE(blinkedOff);
  EXPECT_TRUE(ouch->GetComponent<ink::Image>()->enabled());
  EXPECT_EQ(ouch->GetComponent<ink::RectTransform>()->anchoredPosition(), (ink::Vec2{-1, 2.5f}));
}

TEST_F(ScreenAnimationsTest, LoadingBarFillsOverFiveHundredFramesThenOpensHome) {
  ink::Prefs::UseMemory();
  ASSERT_TRUE(LoadLoadingScene(engine));
  auto* loading = engine.FindObjectOfType<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  ink::Image* bar = loading->loadingImg.get();
  ASSERT_NE(bar, nullptr);
  // Each frame adds 1/500, or 0.002. After this one and the 498 below, 499 frames give 0.998, and
  // the 500th fills the bar.
  engine.Frame();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.002f);
  engine.RunFrames(498);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.998f);
  engine.Frame();  // the 500th frame
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  // A full bar doesn't change the scene in the same frame; the next frame does, and one more runs
  // before the home panel is looked at.
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  engine.Frame();
  ASSERT_NE(UINavigation::Instance.get(), nullptr);
  EXPECT_TRUE(UINavigation::Instance->homePanel->activeSelf());
}

}  // namespace
