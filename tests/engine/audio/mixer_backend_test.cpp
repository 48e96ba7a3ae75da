#include "engine/audio/mixer_backend.h"

#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <set>

namespace ink {
namespace {

// Runs on SDL's dummy audio driver: a real mixer that sends its output nowhere.
TEST(MixerBackend, ChannelsGrowOnDemandAndAreOwnedUntilStopped) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto mixer = MixerBackend::Open(error);
  if (!mixer) GTEST_SKIP() << "no mixer: " << error;
  auto clip = AudioClip::FromSamples("long", std::vector<std::int16_t>(22050 * 5, 1000), 22050);

  std::set<int> channels;
  for (int i = 0; i < 40; ++i) {
    int ch = mixer->Start(clip, 0.5f, false);
    ASSERT_GE(ch, 0) << i;
    channels.insert(ch);
    EXPECT_EQ(Mix_Playing(ch), 1);
  }
  EXPECT_EQ(channels.size(), 40u);  // one channel per voice, never shared
  EXPECT_GE(Mix_AllocateChannels(-1), 40);

  mixer->SetVolume(3, 0.25f);
  EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME / 4);
  mixer->Pause(3);
  EXPECT_EQ(Mix_Paused(3), 1);
  mixer->Resume(3);
  EXPECT_EQ(Mix_Paused(3), 0);

  mixer->Stop(7);
  EXPECT_EQ(Mix_Playing(7), 0);
  EXPECT_EQ(mixer->Start(clip, 1.0f, true), 7);  // the freed channel comes back first
  EXPECT_EQ(mixer->Start(nullptr, 1.0f, false), -1);
}

}  // namespace
}  // namespace ink
