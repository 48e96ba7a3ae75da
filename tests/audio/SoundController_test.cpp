/*
 * Drives a SoundController on a bare engine object and checks its switches, its pool of effect
 * sources and its music volume. Effects started through PlaySoundEffect sit in Spawns while in use
 * and move to Pools for reuse. Music has a source of its own, whose volume is set again each frame
 * from OnMusic, so tests run a frame before reading it.
 */
#include "audio/SoundController.h"

#include <gtest/gtest.h>

#include <vector>

#include "vocabulary/Data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"

namespace {

// A constant signal of the given length: 0.1 s at 22050 samples a second makes 2205 samples.
std::shared_ptr<ink::AudioClip> Clip(float seconds) {
  const int rate = 22050;
  return ink::AudioClip::FromSamples("test", std::vector<std::int16_t>(static_cast<size_t>(seconds * rate), 1000),
                                     rate);
}

class SoundControllerTest : public ::testing::Test {
 protected:
  // Only TickSound and BGHomeMusic get clips here. The closing frame lets the controller start
  // before a test looks at it.
  void SetUp() override {
    ink::Prefs::UseMemory();
    object = engine.CreateObject("Sound");
    sound = object->AddComponent<SoundController>();
    sound->TickSound.Clip = Clip(0.1f);
    sound->BGHomeMusic.Clip = Clip(2.0f);
    engine.Frame();
  }
  // Counts the music source too, so 1 means that no effect source has been made.
  size_t Sources() const { return object->GetComponents<ink::AudioSource>().size(); }
  ink::Engine engine;
  ink::GameObject* object = nullptr;
  SoundController* sound = nullptr;
};

TEST_F(SoundControllerTest, FirstLaunchSwitchesBothOnAndClaimsTheInstance) {
  // The default of -1 tells a missing entry from a stored 0 or 1.
  EXPECT_EQ(ink::Prefs::GetInt(Data::IS_MUSIC_ON, -1), 1);
  EXPECT_EQ(ink::Prefs::GetInt(Data::IS_SOUND_ON, -1), 1);
  EXPECT_TRUE(sound->OnSound);
  EXPECT_TRUE(sound->OnMusic);
  EXPECT_EQ(SoundController::Instance.get(), sound);
  EXPECT_TRUE(object->keepAcrossLoads());
  EXPECT_EQ(Sources(), 1u);  // the music source
}

TEST_F(SoundControllerTest, SecondControllerRemovesItsOwnObject) {
  ink::GameObject* other = engine.CreateObject("Other");
  other->AddComponent<SoundController>();
  // The duplicate is looked up only after a frame has run.
  engine.Frame();
  EXPECT_EQ(engine.Find("Other"), nullptr);
  EXPECT_EQ(SoundController::Instance.get(), sound);
}

TEST_F(SoundControllerTest, SoundOffPlaysNothingAndTouchesNoSource) {
  sound->OnSound = false;
  SoundController::PlaySoundEffect(&SoundController::TickSound);
  sound->SoundButtonClick();
  EXPECT_EQ(Sources(), 1u);
  EXPECT_TRUE(sound->Spawns.empty());
  EXPECT_TRUE(sound->Pools.empty());
}

TEST_F(SoundControllerTest, MissingClipIsSkipped) {
  SoundController::PlaySoundEffect(&SoundController::LoseStar);
  EXPECT_TRUE(sound->Spawns.empty());
}

TEST_F(SoundControllerTest, PoolGrowsToTheBusiestMomentThenReusesFinishedSources) {
  // The three sounds overlap, so each needs its own source: three plus the music source gives
  // four.
  for (int i = 0; i < 3; ++i) SoundController::PlaySoundEffect(sound->TickSound);
  ASSERT_EQ(sound->Spawns.size(), 3u);
  EXPECT_EQ(Sources(), 4u);
  const ink::ObjectId first = sound->Spawns[0].id();
  for (auto& s : sound->Spawns) EXPECT_TRUE(s->isPlaying());

  // The clips last 0.1 s, so the next sound takes the first source again and the other two wait in
  // Pools.
  engine.RunSeconds(0.3);  // all three have finished
  SoundController::PlaySoundEffect(sound->TickSound);
  EXPECT_EQ(Sources(), 4u);
  ASSERT_EQ(sound->Spawns.size(), 1u);
  EXPECT_EQ(sound->Spawns[0].id(), first);
  EXPECT_EQ(sound->Pools.size(), 2u);

  SoundController::StopSoundEffect();
  EXPECT_TRUE(sound->Spawns.empty());
  EXPECT_EQ(sound->Pools.size(), 3u);
  for (auto& s : sound->Pools) EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundControllerTest, MusicVolumeFollowsTheSwitchEveryFrame) {
  SoundController::PlayBackgroundSound(&SoundController::BGHomeMusic, true);
  ink::AudioSource* bg = sound->BackgroundSound.get();
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_TRUE(bg->loop);
  EXPECT_EQ(SoundController::CurrentBgClip, sound->BGHomeMusic.Clip);

  // Stopping only mutes the source. OnMusic is still true, so the next frame turns the volume up
  // again.
  SoundController::StopBackgroundSound();
  EXPECT_FLOAT_EQ(bg->volume, 0.0f);
  engine.Frame();
  EXPECT_FLOAT_EQ(bg->volume, 1.0f);  // music on: back to full volume

  sound->OnMusic = false;
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(bg->volume, 0.0f);
  EXPECT_TRUE(bg->isPlaying());  // the clip keeps running, silent
  sound->OnMusic = true;
  engine.Frame();
  EXPECT_FLOAT_EQ(bg->volume, 1.0f);
}

}  // namespace
