/*
 * Drives an AudioSource frame by frame and reads the result both from the source and from the
 * silent AudioService that holds its voices. Playback time follows engine frames of 1/60 s, so
 * positions can be worked out exactly and no test waits in real time. The fixture gives each of
 * its tests a new engine and a source with a half-second clip; the template test builds its own
 * from JSON.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace ink {
namespace {

// The sample count is seconds x rate, cut to a whole number: 0.5 s gives 11025 samples.
std::shared_ptr<AudioClip> ClipOfSeconds(double seconds) {
  constexpr int kRate = 22050;
  return AudioClip::FromSamples("test", std::vector<std::int16_t>(static_cast<size_t>(seconds * kRate), 1000),
                                kRate);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // The engine member is already built when this body runs, so silence is chosen before the
    // first sound rather than before the engine.
    AudioService::SetSilent(true);
    source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = ClipOfSeconds(0.5);
  }
  AudioService& service() { return engine.Service<AudioService>(); }

  Engine engine;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipStopsPlayingOnceItsLengthHasPassedInEngineTime) {
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(29);  // 0.483 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 29.0 / 60.0, 1e-4);
  // The 30th frame brings the position level with the clip's length, and reaching it is enough to
  // end the voice and remove it from the service.
  engine.Frame();  // 0.5 s
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(service().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndItsTimeWraps) {
  source->loop = true;
  source->Play();
  engine.RunFrames(75);  // 1.25 s
  EXPECT_TRUE(source->isPlaying());
  // 1.25 s is two full passes of 0.5 s and 0.25 s of a third.
  EXPECT_NEAR(source->time(), 0.25, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumesIt) {
  source->Play();
  engine.RunFrames(12);  // 0.2 s in
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Two seconds, four times the clip's length: a pause that let time run on would lose the
  // position.
  engine.RunFrames(120);
  EXPECT_NEAR(source->time(), 0.2, 1e-4);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 12 frames before the pause and 17 after make 29, one short of the end; the paused frames count
  // for nothing.
  engine.RunFrames(17);  // 0.483 s of clip
  EXPECT_TRUE(source->isPlaying());
  engine.Frame();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  source->Play();
  source->PlayOneShot(ClipOfSeconds(2.0), 0.5f);
  engine.RunFrames(60);  // the clip is over, the shot is not
  // isPlaying also covers one-shots: the clip ended at 0.5 s, so only the 2 s shot can make this
  // true.
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(service().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  source->Play();
  engine.RunFrames(24);
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  // 48 frames since the first Play would be past the clip's 30, so still playing proves the
  // restart; the count of one shows the old voice was replaced, not layered.
  engine.RunFrames(24);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(service().VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachThePlayingVoiceWithinTheFrame) {
  source->loop = true;
  source->volume = 0.8f;
  source->Play();
  EXPECT_FLOAT_EQ(service().Volume(source->voice()), 0.8f);
  source->volume = 0.3f;
  // volume and mute are plain fields, so a running voice picks up a change during the frame, while
  // Play passes on the starting volume at once.
  engine.Frame();
  EXPECT_FLOAT_EQ(service().Volume(source->voice()), 0.3f);
  source->mute = true;
  engine.Frame();
  EXPECT_FLOAT_EQ(service().Volume(source->voice()), 0.0f);
  source->mute = false;
  source->volume = 7.0f;  // out of range: full volume
  engine.Frame();
  EXPECT_FLOAT_EQ(service().Volume(source->voice()), 1.0f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItAndADisabledSourceDoesNotPlay) {
  source->loop = true;
  source->Play();
  // No frame runs in this test, so deactivation has to take effect immediately; the looping clip
  // would not end by itself.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(service().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
  source->clip = nullptr;
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceTemplate, FieldsLoadFromJsonAndPlayOnAwakeStartsTheCopy) {
  AudioService::SetSilent(true);
  Engine engine;
  GameObject* t = Resources::LoadFromText(R"({"name": "Music", "components": [
      {"type": "AudioSource", "clip": "Sounds/Tick", "volume": 0.4, "loop": true,
       "playOnAwake": true, "mute": false}]})",
                                          "music.json");
  ASSERT_NE(t, nullptr) << Resources::LastError();
  auto* source = Instantiate(t)->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->assetPath, "Sounds/Tick");
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(120);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace ink
