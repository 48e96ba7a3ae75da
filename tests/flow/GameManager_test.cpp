/*
 * Plays levels through a test harness and checks what the game manager does to the screen, the
 * saved preferences and the stage of play. A typical test writes a level file, plays it, sets the
 * ink used, completes a stroke and runs frames until the ten-second countdown ends in a win.
 * Stars, coins and progress are then read back from the preferences, which carry over between
 * plays within a test. Levels are played by a zero-based index, while files and labels count from
 * 1.
 */
#include "flow/GameManager.h"

#include <climits>
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "engine/ui/rect_transform.h"
#include "flow/InkBarMarks.h"
#include "vocabulary/Data.h"
#include "vocabulary/EventDispatcher.h"
#include "vocabulary/LevelResource.h"
#include "engine/core/log.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/data_path.h"
#include "services/FirebaseManager.h"
#include "support/GameSceneHarness.h"
#include "support/TempFolder.h"

#include <filesystem>

namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  GameSceneHarness scene{GameSceneHarness::kBuiltInCode};
  // Taken from the harness, so it must stay declared after it.
  GameManager* gm = scene.gm;
};

TEST_F(GameManagerTest, PlayResetsTheScreenAndPlacesTheLevel) {
  scene.WriteLevel(1);
  scene.WriteLevel(6);
  scene.Play(0);
  EXPECT_EQ(gm->levelCountTxt->text, "LEVEL 1");
  EXPECT_FALSE(gm->hintButton->activeSelf());  // index 0 hides the hint button
  EXPECT_EQ(ink::Prefs::GetInt(Data::CURRENT_LEVEL, -1), 0);
  EXPECT_EQ(gm->gameStage, GameStage::playing);
  EXPECT_TRUE(gm->CanDraw);
  EXPECT_TRUE(GameManager::Instance->levelInPlay);
  EXPECT_FALSE(gm->countdownTxt->gameObject()->activeSelf());
  EXPECT_FALSE(gm->countdownTxt->gameObject()->parentObject()->activeSelf());
  ink::GameObject* level = gm->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->transform.parent(), &gm->rootLevel->transform);
  EXPECT_FLOAT_EQ(level->transform.localScale().x, 0.8f);

  // Play refreshes the coin label from the saved balance, so the balance is set first.
  ink::Prefs::SetInt(Data::GAME_COIN, 42);
  scene.Play(5);
  EXPECT_EQ(gm->levelCountTxt->text, "LEVEL 6");
  EXPECT_EQ(gm->coinTxt->text, "42");
  EXPECT_TRUE(gm->hintButton->activeSelf());
  EXPECT_EQ(ink::Prefs::GetInt(Data::CURRENT_LEVEL, -1), 5);
  EXPECT_EQ(gm->rootLevel->transform.childCount(), 1);  // the old level is gone
}

TEST_F(GameManagerTest, LevelWithoutARootIsStillReplacedByTheNext) {
  scene.WriteLevel(1);
  // Without a root, the old level cannot be found as a child of it. The Ref below turns false once
  // its object is destroyed, which makes the removal visible.
  gm->rootLevel.reset();
  scene.Play(0);
  ink::Ref<ink::GameObject> first(gm->CurrentLevel());
  ASSERT_TRUE(first);
  scene.Play(0);
  EXPECT_FALSE(first);  // only one level in play
  EXPECT_NE(gm->CurrentLevel(), nullptr);
}

TEST_F(GameManagerTest, LevelWithoutAPositiveInkLimitFallsBackToTen) {
  scene.WriteLevel(1, R"({"name": "Level", "components": [{"type": "LevelController", "LineLenghLimit": 0}]})");
  ink::LogCapture log;
  scene.Play(0);
  EXPECT_TRUE(log.HasPart("no positive LineLenghLimit"));
  // Ink is measured as a share of the limit, so 0 cannot serve as one. With the fallback, 5 of 10
  // leaves a fill of 0.5.
  gm->SetProcessDrawing(5);
  EXPECT_NEAR(scene.Fill(), 0.5f, 1e-5);
}

TEST_F(GameManagerTest, MissingLevelTemplateIsReportedNotFatal) {
  ink::LogCapture log;
  gm->Play(7, true);
  scene.engine.Frame();
  EXPECT_EQ(gm->CurrentLevel(), nullptr);
  EXPECT_TRUE(log.HasPart("Levels/Level-8"));
}

// Ink drawn against inkLimit 10, then the countdown runs out.
TEST_F(GameManagerTest, InkDecidesBarStarsCoinsAndLostStarSounds) {
  // Fill is 1 - ink / 10 and stops at 0. Stars go at 0.33 and 0.67 of the limit: 3.4 is past 3.3
  // and costs one, 7.0 is past 6.7 and costs two. Three, two and one stars pay 5, 3 and 1 coins;
  // the first star is never lost.
  const struct {
    float ink;
    float fill;
    int stars;
    int coins;
    bool secondStar, thirdStar;
    size_t lostStarSounds;
  } cases[] = {
      {3.0f, 0.7f, 3, 5, true, true, 0},
      {3.4f, 0.66f, 2, 3, true, false, 1},
      {7.0f, 0.3f, 1, 1, false, false, 2},
      {12.0f, 0.0f, 1, 1, false, false, 2},
  };
  auto* sound = scene.engine.CreateObject("Sound")->AddComponent<SoundController>();
  // Five seconds of samples, so no sound ends by itself before Spawns is counted.
  sound->LoseStar.Clip = ink::AudioClip::FromSamples("lost", std::vector<std::int16_t>(22050 * 5, 500), 22050);
  scene.engine.Frame();  // the controller reads the sound switch once, at start
  scene.WriteLevel(1);
  for (auto c : cases) {
    // Clears the stars and coins of the case before; otherwise an earlier 3 would hide a lower
    // result and the coins would add up.
    ink::Prefs::DeleteAll();
    scene.Play(0);
    // Drops sounds left from the case before, so Spawns counts just this one's.
    SoundController::StopSoundEffect();
    gm->SetProcessDrawing(c.ink);
    scene.engine.RunFrames(3);  // a star is lost per frame at most
    EXPECT_EQ(sound->Spawns.size(), c.lostStarSounds) << c.ink;
    EXPECT_NEAR(scene.Fill(), c.fill, 1e-5) << c.ink;
    EXPECT_TRUE(gm->starLst[0]->activeSelf());
    EXPECT_EQ(gm->starLst[1]->activeSelf(), c.secondStar) << c.ink;
    EXPECT_EQ(gm->starLst[2]->activeSelf(), c.thirdStar) << c.ink;
    scene.CompleteStrokeAndWait();
    EXPECT_EQ(gm->gameStage, GameStage::win);
    EXPECT_EQ(ink::Prefs::GetInt(Data::LevelKey(0), -1), c.stars) << c.ink;
    EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN, -1), c.coins) << c.ink;
  }
}

// The bar runs to where drawing stops; its ticks stand where the fill's end is when a
// star goes, so a star is lost just as the end passes its tick. A limit longer than the
// bar leaves no tick on it.
TEST_F(GameManagerTest, TheInkBarsTicksStandWhereTheStarsGo) {
  auto* bar = gm->processDrawImg->gameObject();
  bar->AddComponent<ink::RectTransform>()->SetSize({4, 0.2f});
  auto* marks = bar->AddComponent<InkBarMarks>();
  for (int i = 0; i < 2; ++i) {
    ink::GameObject* tick = scene.engine.CreateObject("Tick" + std::to_string(i));
    tick->transform.SetParent(&bar->transform);
    tick->AddComponent<ink::RectTransform>();
    marks->ticks.push_back(tick);
  }
  // The ticks are handed over before Play, because they are expected in place as soon as the level
  // is loaded.
  gm->inkBarMarks = marks;
  gm->lineLengthLimitDrawing = 30;  // drawing stops at 30, as in the game scene
  scene.WriteLevel(1);
  scene.Play(0);
  // The fill's right end, measured the way the ticks are: from the bar's left end.
  auto end = [&] { return scene.BarFill() * 4; };
  auto tickAt = [&](int i) { return marks->ticks[i]->GetComponent<ink::RectTransform>()->anchoredPosition().x; };
  // Tick 0 belongs to the last star and tick 1 to the middle one. The order matters: the ink grows
  // from pass to pass, and each pass takes the next star.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(marks->ticks[i]->activeSelf());
    const float starInk = (i == 0 ? 0.33f : 0.67f) * 10;  // of the level's limit, 10
    // Tries 0.05 of ink to either side: 3.25 and 3.35 for the first tick, 6.65 and 6.75 for the
    // second. Update is called directly, so the star reacts without an engine frame.
    gm->SetProcessDrawing(starInk - 0.05f);
    gm->Update();
    EXPECT_GT(end(), tickAt(i));
    EXPECT_TRUE(gm->starLst[2 - i]->activeSelf()) << "star " << 3 - i << " still shows before its tick";
    gm->SetProcessDrawing(starInk + 0.05f);
    gm->Update();
    EXPECT_LT(end(), tickAt(i));
    EXPECT_FALSE(gm->starLst[2 - i]->activeSelf()) << "star " << 3 - i << " goes past its tick";
  }

  scene.WriteLevel(2, R"({"name": "Level", "components": [{"type": "LevelController", "LineLenghLimit": 400}]})");
  // Here the stars would go at 0.33 * 400 = 132 and 0.67 * 400 = 268, both past the 30 at which
  // drawing stops.
  scene.Play(1);
  EXPECT_FALSE(marks->ticks[0]->activeSelf());
  EXPECT_FALSE(marks->ticks[1]->activeSelf());
}

TEST_F(GameManagerTest, CountdownShowsWholeSecondsAndWinsOnTheFirstFrameBelowZero) {
  scene.WriteLevel(1);
  scene.Play(0);
  scene.Level()->OnStrokeComplete();
  EXPECT_FALSE(gm->hintButton->activeSelf());
  EXPECT_TRUE(gm->countdownTxt->gameObject()->parentObject()->activeSelf());
  scene.engine.Frame();
  // One frame takes the countdown from 10 to about 9.98, and the label drops the fraction. For the
  // same reason it reads 0 during the whole last second.
  EXPECT_EQ(gm->countdownTxt->text, "9");
  std::string lastLabel;
  // Starts at 1 for the frame run above. The cap of 700 ends the loop if no win ever comes.
  int frames = 1;
  while (gm->gameStage == GameStage::playing && frames < 700) {
    lastLabel = gm->countdownTxt->text;
    EXPECT_GE(gm->TimeCountDown(), 0.0f);
    scene.engine.Frame();
    ++frames;
  }
  EXPECT_EQ(gm->gameStage, GameStage::win);
  EXPECT_EQ(lastLabel, "0");
  EXPECT_NEAR(frames, 600, 1);  // ten seconds at 60 frames per second
  EXPECT_FALSE(gm->countdownTxt->gameObject()->parentObject()->activeSelf());
  EXPECT_TRUE(gm->nextButton->activeSelf());
  EXPECT_FALSE(gm->skipLevelButton->activeSelf());
}

TEST_F(GameManagerTest, WinRaisesBestStarsUnlocksNextAndAdvancesPassLevel) {
  // No ink is drawn, so each win earns 3 stars. The level keeps the higher star count, and pass
  // becomes the higher of itself and index + 1, up to 299: index 4 lifts 4 to 5 but leaves 10
  // alone.
  const struct {
    int index, storedStars, pass;
    bool nextExists;
    int wantStars, wantPass;
  } cases[] = {
      {4, 3, 10, false, 3, 10},  // better stars kept; pass ahead stays
      {4, 1, 4, false, 3, 5},
      {4, 1, 5, true, 3, 5},
      {299, 0, 299, false, 3, 299},  // the last level cannot move pass beyond 299
      {300, 0, 299, false, 3, 299},  // next after the last one
  };
  for (auto c : cases) {
    // The file number is not index + 1 throughout: index 200, for one, plays level file 101.
    scene.WriteLevel(LevelResourceNumber(c.index));
    ink::Prefs::DeleteAll();
    ink::Prefs::SetInt(Data::LevelKey(c.index), c.storedStars);
    ink::Prefs::SetInt(Data::PASS_LEVEL, c.pass);
    // Stars already saved for the next level must survive the win; unlocking writes 0 only where
    // there is no entry.
    if (c.nextExists) ink::Prefs::SetInt(Data::LevelKey(c.index + 1), 2);
    scene.Play(c.index);
    scene.CompleteStrokeAndWait();
    ASSERT_EQ(gm->gameStage, GameStage::win) << c.index;
    EXPECT_EQ(ink::Prefs::GetInt(Data::LevelKey(c.index), -1), c.wantStars) << c.index;
    EXPECT_EQ(ink::Prefs::GetInt(Data::LevelKey(c.index + 1), -1), c.nextExists ? 2 : 0) << c.index;
    EXPECT_EQ(ink::Prefs::GetInt(Data::PASS_LEVEL, -1), c.wantPass) << c.index;
  }
}

TEST_F(GameManagerTest, WinningTwiceKeepsBestStarsAndPaysBothTimes) {
  scene.WriteLevel(11);
  scene.Play(10);
  scene.CompleteStrokeAndWait();
  scene.Play(10);
  // Ink of 8 is past 6.7, so this win pays 1 coin on top of the first one's 5, while the saved 3
  // stars stay.
  gm->SetProcessDrawing(8);  // one star
  scene.CompleteStrokeAndWait();
  EXPECT_EQ(ink::Prefs::GetInt(Data::LevelKey(10), -1), 3);
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN, -1), 6);
}

TEST_F(GameManagerTest, AWinsCoinsStopAtTheIntLimitOfABalanceEditedNearIt) {
  // The three-star reward of 5 would pass the limit by 3, so the sum has to stop there instead of
  // overflowing.
  ink::Prefs::SetInt(Data::GAME_COIN, INT_MAX - 2);
  scene.WriteLevel(1);
  scene.Play(0);
  scene.CompleteStrokeAndWait();
  ASSERT_EQ(gm->gameStage, GameStage::win);
  EXPECT_EQ(ink::Prefs::GetInt(Data::GAME_COIN, -1), INT_MAX);
}

TEST_F(GameManagerTest, LoseWritesNothingAndOutcomesDoNotFollowEachOther) {
  scene.WriteLevel(1);
  scene.Play(0);
  scene.Level()->OnStrokeComplete();
  // The stroke has already started the countdown, so the 11 seconds below would run it out if the
  // loss did not stop it.
  gm->Lose();
  EXPECT_EQ(gm->gameStage, GameStage::lose);
  EXPECT_FALSE(gm->CanBackGame);
  EXPECT_TRUE(gm->skipLevelButton->activeSelf());
  EXPECT_FALSE(gm->nextButton->activeSelf());
  EXPECT_TRUE(gm->tickImg->gameObject()->activeSelf());
  scene.engine.RunSeconds(11);  // the countdown cannot win after a loss
  EXPECT_EQ(gm->gameStage, GameStage::lose);
  EXPECT_FALSE(gm->tickImg->gameObject()->activeSelf());  // the tick shows for a second
  EXPECT_FALSE(ink::Prefs::HasKey(Data::LevelKey(0)));
  EXPECT_FALSE(ink::Prefs::HasKey(Data::PASS_LEVEL));

  scene.Play(0);
  scene.CompleteStrokeAndWait();
  gm->Lose();  // a hit after the win
  EXPECT_EQ(gm->gameStage, GameStage::win);
}

TEST_F(GameManagerTest, ReplayGuardBlocksBothOutcomesUntilTheNextStrokeCompletes) {
  scene.WriteLevel(1);
  scene.Play(0);
  GameManager::Instance->replayUnderWay = true;
  gm->Lose();
  EXPECT_EQ(gm->gameStage, GameStage::playing);
  scene.Level()->OnStrokeComplete();  // clears the guard
  EXPECT_FALSE(GameManager::Instance->replayUnderWay);
  // Set again because the completed stroke has just cleared it; the countdown now runs out under
  // the guard.
  GameManager::Instance->replayUnderWay = true;
  scene.engine.RunSeconds(11);
  EXPECT_EQ(gm->gameStage, GameStage::playing);  // below zero, still no win
}

TEST_F(GameManagerTest, NoCountdownOnceTheLevelWasLeftForHome) {
  scene.WriteLevel(1);
  scene.Play(0);
  scene.Level()->OnStrokeComplete();
  // The stage stays at playing, so this flag alone has to hold back the win.
  GameManager::Instance->levelInPlay = false;
  scene.engine.RunSeconds(11);
  EXPECT_EQ(gm->gameStage, GameStage::playing);
}

TEST_F(GameManagerTest, StartDrawHidesTheHintOfTheLoadedLevel) {
  scene.WriteLevel(1);
  scene.Play(0);
  ink::GameObject* hint = scene.Level()->hint.get();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeSelf());
  // Index 0 shows its hint from the start; the posted event hides it with no direct call on the
  // manager or the level.
  EventDispatcher::Instance()->PostEvent(EventID::StartDraw);
  EXPECT_FALSE(hint->activeSelf());
}

// Whatever the campaign's "current_level", a level of one's own shows its hint only after
// a video, as every campaign level but the first.
TEST_F(GameManagerTest, ALevelOfOnesOwnHidesItsHintUntilAVideo) {
  // The first campaign level shows its hint and hides the button, so a manager that went by this
  // value would fail both checks below.
  ink::Prefs::SetInt(Data::CURRENT_LEVEL, 0);
  gm->PlayFile("Mine.json", GameSceneHarness::kPlainLevel);
  ASSERT_NE(scene.Level(), nullptr);
  ink::GameObject* hint = scene.Level()->hint.get();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(gm->hintButton->activeSelf());
}

TEST_F(GameManagerTest, SecondManagerDoesNotReplaceTheInstanceButStillListens) {
  // The first manager keeps Instance, and its object is the one kept across scene loads.
  auto* second = scene.engine.CreateObject("Second")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance.get(), gm);
  EXPECT_NE(second, gm);
  EXPECT_FALSE(second->gameObject()->keepAcrossLoads());
  EXPECT_TRUE(gm->gameObject()->keepAcrossLoads());
}

TEST_F(GameManagerTest, RemovingBeesDeactivatesThemWithAnEffect) {
  scene.WriteLevel(1);
  scene.WriteFile("prefabs/HitFX.json", R"({"name": "HitFX"})");
  gm->beeHitFX = ink::Resources::Load("Prefabs/HitFX");
  scene.Play(0);
  // The bees are not placed under rootLevel, so its children counted below are just the level and
  // the effects.
  ink::GameObject* a = scene.engine.CreateObject("BeeA");
  ink::GameObject* b = scene.engine.CreateObject("BeeB");
  gm->AddBee(a);
  gm->AddBee(b);
  gm->RemoveBee(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(gm->BeeCount(), 1u);
  gm->RemoveAllBee();  // removes the rest without emptying the registry
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(gm->BeeCount(), 1u);
  EXPECT_EQ(gm->rootLevel->transform.childCount(), 3);  // the level and two effects
  // Time enough for both effects to remove themselves, which leaves the level alone under the
  // root.
  scene.engine.RunSeconds(0.6);
  EXPECT_EQ(gm->rootLevel->transform.childCount(), 1);
}

TEST_F(GameManagerTest, LevelEventsGoOutUpToIndexTwoHundred) {
  scene.engine.CreateObject("Analytics")->AddComponent<FirebaseManager>();
  // Indexes 200 and 201 play the level files numbered 101 and 102.
  scene.WriteLevel(101);
  scene.WriteLevel(102);
  ink::LogCapture log;
  scene.Play(200);
  scene.CompleteStrokeAndWait();
  EXPECT_TRUE(log.HasPart("start_level_200"));
  EXPECT_TRUE(log.HasPart("win_level_200"));
  scene.Play(201);
  scene.CompleteStrokeAndWait();
  // Past index 200 just the events stop; the level is still played and won.
  EXPECT_EQ(gm->gameStage, GameStage::win);
  EXPECT_FALSE(log.HasPart("start_level_201"));
  EXPECT_FALSE(log.HasPart("win_level_201"));
}

TEST_F(GameManagerTest, LastBeeGoneStopsEverySoundEffect) {
  ink::GameObject* soundObj = scene.engine.CreateObject("Sound");
  auto* sound = soundObj->AddComponent<SoundController>();
  scene.engine.Frame();
  // Three seconds long, and no frame runs between the removals and the checks, so it can fall
  // silent only if RemoveBee itself stops it.
  auto clip = ink::AudioClip::FromSamples("long", std::vector<std::int16_t>(22050 * 3, 500), 22050);
  SoundController::PlaySoundEffect(clip, 1.0f);
  ASSERT_EQ(sound->Spawns.size(), 1u);
  ink::AudioSource* effect = sound->Spawns[0].get();

  ink::GameObject* a = scene.engine.CreateObject("BeeA");
  ink::GameObject* b = scene.engine.CreateObject("BeeB");
  gm->AddBee(a);
  gm->AddBee(b);
  gm->RemoveBee(a);
  EXPECT_TRUE(effect->isPlaying());
  gm->RemoveBee(b);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_TRUE(sound->Spawns.empty());
}

// A watched video shows the hint, and the lightbulb goes: a second video would buy
// nothing more in this try.
TEST(GameManagerHint, AWatchedVideoShowsTheHintAndTheLightbulbGoes) {
  // Needs a harness set up for a watched video, so the test builds its own instead of using the
  // fixture.
  GameSceneHarness scene(GameSceneHarness::kVideoWatched);
  // Index 1, since index 0 shows its hint without a video and hides the lightbulb.
  scene.gm->Play(1, true);
  scene.Run(0.5);
  const ink::GameObject* hint = scene.gm->CurrentLevelController()->hint.get();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->activeSelf());
  ASSERT_TRUE(scene.gm->hintButton->activeSelf());
  scene.gm->ShowHint();  // the lightbulb's handler
  scene.Run(1);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_FALSE(scene.gm->hintButton->activeSelf());
}

}  // namespace
