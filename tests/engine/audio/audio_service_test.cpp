/*
 * Runs AudioService without a sound device and checks what it logs and that its voices still
 * advance with engine frames. Silence comes from SetSilent or from the SDL_AUDIODRIVER variable,
 * both set before the Engine that supplies the service is built.
 */
#include "engine/audio/audio_service.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace ink {
namespace {

TEST(AudioService, WithoutADeviceItIsSilentWithExactlyOneLogLine) {
  struct Case {
    const char* driver;
    bool chosen;
    const char* reason;
  };
  // The first two cases share a driver; with silence also chosen explicitly, the log must give
  // that choice as the reason.
  const Case cases[] = {{"dummy", false, "SDL_AUDIODRIVER is dummy"},
                        {"dummy", true, "chosen for this run"},
                        {"no-such-driver", false, "no audio device"}};
  for (const Case& c : cases) {
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    AudioService::SetSilent(c.chosen);
    LogCapture log;
    {
      // The inner scope destroys the engine before the lines are counted, so anything logged at
      // shutdown would count too.
      Engine engine;
      AudioService& audio = engine.Service<AudioService>();
      EXPECT_TRUE(audio.silent()) << c.reason;
    }
    ASSERT_EQ(log.lines().size(), 1u) << c.reason;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.HasPart("audio: silent")) << log.lines()[0].text;
    EXPECT_TRUE(log.HasPart(c.reason)) << log.lines()[0].text;
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioService, VoicesKeepTheirOwnTimeAndUnknownIdsAreHarmless) {
  AudioService::SetSilent(true);
  Engine engine;
  AudioService& audio = engine.Service<AudioService>();
  auto clip = AudioClip::FromSamples("short", std::vector<std::int16_t>(2205, 1), 22050);  // 0.1 s
  VoiceId a = audio.Play(clip, 1.0f, false);
  engine.RunFrames(3);
  VoiceId b = audio.Play(clip, 1.0f, false);
  engine.RunFrames(3);  // a at 0.1 s, b at 0.05 s
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_EQ(audio.Play(nullptr, 1.0f, true), 0u);
  // Voice a has run out, so its id must behave like 0, the answer for a null clip, and like 999,
  // which was not handed out here.
  for (VoiceId unknown : {VoiceId{0}, a, VoiceId{999}}) {
    audio.Pause(unknown);
    audio.Resume(unknown);
    audio.SetVolume(unknown, 0.5f);
    audio.Stop(unknown);
    EXPECT_FALSE(audio.IsPlaying(unknown));
    EXPECT_EQ(audio.Position(unknown), 0.0);
  }
  EXPECT_TRUE(audio.IsPlaying(b));
}

}  // namespace
}  // namespace ink
