/*
 * Drives the result screen's component on a small panel built by hand, without the game scene. The
 * fixture puts 12 coins in an in-memory store, wires up both panels, three star slots, the labels
 * and a sound controller, and runs one frame. The tests then call Init with an outcome and a star
 * count and advance the engine's clock to see what is lit, or switch the panel off and on to look
 * at the bonus.
 */
#include "screens/ResultUIManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/SoundController.h"
#include "vocabulary/Data.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"

namespace {

class ResultUIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ink::Prefs::UseMemory();
    ink::Prefs::SetInt(Data::GAME_COIN, 12);
    sound = engine.CreateObject("Sound")->AddComponent<SoundController>();
    // A tenth of a second of sound: 2205 samples at 22050 per second.
    sound->GetStar.Clip = ink::AudioClip::FromSamples("star", std::vector<std::int16_t>(2205, 800), 22050);
    ink::GameObject* panel = engine.CreateObject("Result");
    result = panel->AddComponent<ResultUIManager>();
    result->winPanel = Child(panel, "Win");
    result->losePanel = Child(panel, "Lose");
    // The component is handed the slots, while the tests watch the child inside each one, so it
    // has to find the child to light by itself.
    for (int i = 0; i < 3; ++i) {
      ink::GameObject* slot = Child(result->winPanel.get(), "Slot");
      lit.push_back(Child(slot, "Lit"));
      result->starsObj.push_back(slot);
    }
    result->coinTxt = Child(panel, "Coins")->AddComponent<ink::Text>();
    result->winLineTxt = Child(result->winPanel.get(), "Line")->AddComponent<ink::Text>();
    engine.Frame();
  }
  // The object is created at the top level first and then moved under its parent.
  ink::GameObject* Child(ink::GameObject* parent, const std::string& name) {
    ink::GameObject* g = engine.CreateObject(name);
    g->transform.SetParent(&parent->transform);
    return g;
  }
  // Reads each light's own flag in slot order, so a hidden panel above it makes no difference.
  std::vector<bool> Lit() const {
    std::vector<bool> v;
    for (auto* l : lit) v.push_back(l->activeSelf());
    return v;
  }
  ink::Engine engine;
  SoundController* sound = nullptr;
  ResultUIManager* result = nullptr;
  // Plain pointers to objects created through the engine, kept in the same order as starsObj.
  std::vector<ink::GameObject*> lit;
};

TEST_F(ResultUIManagerTest, WinLightsTheEarnedStarsOneAfterAnother) {
  result->Init(true, 3);
  EXPECT_EQ(result->coinTxt->text, "12");
  EXPECT_TRUE(result->winPanel->activeSelf());
  EXPECT_FALSE(result->losePanel->activeSelf());
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  engine.RunSeconds(0.4);  // pop-in 0.25 + 0.1, then the first star
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  // 1.1 s after Init the second star is lit and the third is not; the next run ends at 1.8 s, just
  // past the last one's 1.75 s.
  engine.RunSeconds(0.7);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  engine.RunSeconds(0.7);  // the last one about 1.75 s after Init
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(result->winLineTxt->text, "A perfect shield!") << "no advice to save ink with every star won";

  // Init runs again on the same panel with three stars still lit, so it has to put out the earlier
  // ones. Three seconds is well past the third star's moment, so a wrongly lit one would show.
  result->Init(true, 1);
  engine.RunSeconds(3);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(result->winLineTxt->text, "Less ink, more stars");
}

TEST_F(ResultUIManagerTest, LossShowsTheLosePanelWithoutStars) {
  result->Init(false, 0);
  engine.RunSeconds(2);
  EXPECT_FALSE(result->winPanel->activeSelf());
  EXPECT_TRUE(result->losePanel->activeSelf());
  // Two seconds have passed by now, time enough for stars to light and sound if a loss gave any.
  EXPECT_TRUE(sound->Spawns.empty());  // no star sound
}

// The bonus is drawn as the panel is enabled, so no frame is needed before reading it. Both ends
// of the range are allowed; fifty draws sample the range rather than prove it.
TEST_F(ResultUIManagerTest, EnablingDrawsABonusBetweenTwentyAndNinetyNine) {
  for (int i = 0; i < 50; ++i) {
    result->gameObject()->SetActive(false);
    result->gameObject()->SetActive(true);
    EXPECT_GE(result->randomCoin, 20);
    EXPECT_LE(result->randomCoin, 99);
  }
}

}  // namespace
