/*
 * Renders single voices into one-second or shorter float buffers and measures the samples instead
 * of comparing them with stored sound. Pitch is judged by counting cycles, the envelope by the
 * loudest sample in a time window, and noise by comparing whole buffers. Each render gets its own
 * zeroed buffer, so a sample that stays 0 was left silent by the voice.
 */
#include "engine/audio/synth_voice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ink {
namespace {

constexpr int kRate = 22050;

// A cycle counts once, where it rises from below zero to zero or above. A wave that begins at zero
// has no sample before it, so its first rise is missed; callers allow a small tolerance.
int UpwardCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

SynthVoice Steady(Waveform wave, double hz) {
  SynthVoice v;
  v.wave = wave;
  v.frequency = hz;
  v.duration = 1.0;
  // Full level after 1 ms, no decay and no release, so nearly the whole second has a constant
  // amplitude.
  v.envelope = {0.001f, 0.0f, 1.0f, 0.0f};
  return v;
}

TEST(SynthVoice, EveryPitchedWaveformSoundsAtItsFrequency) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    std::vector<float> mix(kRate, 0.0f);
    RenderVoice(Steady(w, 441), kRate, mix, false);
    EXPECT_NEAR(UpwardCrossings(mix, 0, mix.size()), 441, 2) << static_cast<int>(w);
  }
}

TEST(SynthVoice, PitchSlideEndsAtItsTarget) {
  SynthVoice v = Steady(Waveform::Sine, 200);
  v.frequencyEnd = 800;
  v.slideTime = 0.5;
  std::vector<float> mix(kRate, 0.0f);
  RenderVoice(v, kRate, mix, false);
  EXPECT_NEAR(UpwardCrossings(mix, kRate / 2, kRate), 400, 3);  // the last half second at 800 Hz
}

TEST(SynthVoice, EnvelopeGivesSilenceBeforeTheDelayAndAfterTheRelease) {
  SynthVoice v = Steady(Waveform::Square, 300);
  v.delay = 0.1;
  v.duration = 0.2;
  v.envelope = {0.01f, 0.05f, 0.5f, 0.1f};
  std::vector<float> mix(kRate, 0.0f);
  RenderVoice(v, kRate, mix, false);
  auto loudest = [&mix](double from, double to) {
    float m = 0;
    for (auto i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
      m = std::max(m, std::abs(mix[i]));
    return m;
  };
  EXPECT_EQ(loudest(0.0, 0.1), 0.0f);
  EXPECT_GT(loudest(0.1, 0.2), 0.9f);
  // Attack and decay are over at 0.1 + 0.01 + 0.05 = 0.16 s and the release begins at 0.3 s, so
  // this window sees the sustain alone.
  EXPECT_NEAR(loudest(0.2, 0.29), 0.5f, 0.1f);  // sustain level
  // The release ends at 0.1 + 0.2 + 0.1 = 0.4 s; the check starts a little later to stay clear of
  // the edge.
  EXPECT_EQ(loudest(0.41, 1.0), 0.0f);
}

TEST(SynthVoice, WrapCarriesTheTailToTheStart) {
  SynthVoice v = Steady(Waveform::Sine, 300);
  v.delay = 0.9;
  v.duration = 0.2;
  std::vector<float> dropped(kRate, 0.0f), wrapped(kRate, 0.0f);
  RenderVoice(v, kRate, dropped, false);
  RenderVoice(v, kRate, wrapped, true);
  float head = 0;
  // The voice runs from 0.9 to 1.1 s, so 0.1 s wraps round; the first 0.05 s lies well inside that
  // tail.
  for (size_t i = 0; i < kRate / 20; ++i) head = std::max(head, std::abs(wrapped[i]));
  EXPECT_GT(head, 0.9f);
  EXPECT_EQ(dropped[100], 0.0f);
}

TEST(SynthVoice, NoiseDependsOnlyOnItsSeed) {
  SynthVoice v = Steady(Waveform::Noise, 0);
  v.duration = 0.1;
  std::vector<float> a(kRate / 10, 0.0f), b(kRate / 10, 0.0f), c(kRate / 10, 0.0f);
  RenderVoice(v, kRate, a, false);
  RenderVoice(v, kRate, b, false);
  v.seed = 2;
  RenderVoice(v, kRate, c, false);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace ink
