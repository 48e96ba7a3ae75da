/*
 * Renders a voice sample by sample and adds it to a shared float mix. For each sample the slide
 * and vibrato set the frequency, the oscillator reads the phase before it advances, and the result
 * passes the low pass, the high pass, then the envelope and tremolo. Phase, noise and filter
 * memory are local to one RenderVoice call, so nothing carries over between voices.
 */
#include "engine/audio/synth_voice.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Smooths the step of a square or saw wave over one sample, which removes most of the
// aliasing a naive edge makes at high pitches.
double PolyBlep(double phase, double step) {
  // Just after the edge the correction climbs from -1 to 0, and just before it from 0 to 1. With a
  // step of 0.1, phase 0.05 gives -0.25 and phase 0.95 gives 0.25.
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

double EnvelopeLevel(const Envelope& e, double gate, double t) {
  auto held = [&e](double u) {
    // With a zero attack this test fails for any time from 0 on, which also avoids dividing by
    // zero.
    if (u < e.attack) return u / e.attack;
    double x = e.decay > 0 ? std::min(1.0, (u - e.attack) / e.decay) : 1.0;
    return e.sustain + (1.0 - e.sustain) * (1.0 - x) * (1.0 - x);
  };
  if (t < gate) return held(t);
  if (e.release <= 0) return 0.0;
  double y = std::min(1.0, (t - gate) / e.release);
  // The release fades from the level reached when the gate closed: a 0.1 s attack cut off at 0.05
  // s falls from 0.5, without a jump.
  return held(gate) * (1.0 - y) * (1.0 - y);
}

// Coefficient of a one-pole low pass at `cutoff` Hz.
double LowpassAlpha(double cutoff, int sampleRate) {
  return 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
}

double Interpolate(double from, double to, double x) {
  if (from == to) return from;
  // Halfway from 220 to 880 gives 440. A zero end has no usable ratio, so it takes the straight
  // line below.
  if (from > 0 && to > 0) return from * std::pow(to / from, x);  // even steps in pitch
  return from + (to - from) * x;
}
}  // namespace

double VoiceLength(const SynthVoice& v) { return v.duration + v.envelope.release; }

void RenderVoice(const SynthVoice& v, int sampleRate, std::vector<float>& mix, bool wrap) {
  if (mix.empty() || v.gain <= 0) return;
  const double dt = 1.0 / sampleRate;
  const double nyquist = sampleRate * 0.5;
  const auto count = static_cast<std::int64_t>(std::ceil(VoiceLength(v) * sampleRate));
  const auto first = static_cast<std::int64_t>(std::llround(v.delay * sampleRate));
  const auto size = static_cast<std::int64_t>(mix.size());
  const double endFrequency = v.frequencyEnd > 0 ? v.frequencyEnd : v.frequency;
  const double slide = v.slideTime > 0 ? v.slideTime : std::max(v.duration, dt);
  const double endCutoff = v.lowpassEnd > 0 ? v.lowpassEnd : v.lowpass;
  const double length = std::max(VoiceLength(v), dt);

  Noise noise(v.seed);
  double phase = 0;
  double held = noise.Next();
  double low = 0;
  double highIn = 0, highOut = 0;
  // A fixed cutoff keeps one coefficient; a sweep recomputes it for each sample.
  const bool sweepingCutoff = endCutoff != v.lowpass;
  double lowAlpha = LowpassAlpha(std::min<double>(v.lowpass, nyquist), sampleRate);
  const double highAlpha =
      v.highpass > 0 ? 1.0 / (1.0 + kTwoPi * std::min<double>(v.highpass, nyquist) * dt) : 0.0;

  for (std::int64_t i = 0; i < count; ++i) {
    std::int64_t at = first + i;
    if (at >= size) {
      if (!wrap) break;
      // The remainder also handles tails longer than the whole loop, which go round more than
      // once.
      at %= size;
    }
    const double t = static_cast<double>(i) * dt;
    double f = Interpolate(v.frequency, endFrequency, std::min(1.0, t / slide));
    if (v.vibrato.depth > 0) f *= 1.0 + v.vibrato.depth * std::sin(kTwoPi * v.vibrato.rate * t);
    // Caps `step` at 0.5, so PolyBlep's two ranges cannot overlap.
    f = std::clamp(f, 0.0, nyquist);
    const double step = f * dt;

    double s = 0;
    switch (v.wave) {
      case Waveform::Sine:
        s = std::sin(kTwoPi * phase);
        break;
      case Waveform::Square: {
        s = phase < v.duty ? 1.0 : -1.0;
        if (step > 0) {
          s += PolyBlep(phase, step);
          // The falling edge sits at `duty`, so the phase is measured from there and wrapped:
          // phase 0.1 with duty 0.5 becomes 0.6.
          double falling = phase - v.duty;
          if (falling < 0) falling += 1.0;
          s -= PolyBlep(falling, step);
        }
        break;
      }
      case Waveform::Triangle:
        s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case Waveform::Saw:
        s = 2.0 * phase - 1.0;
        if (step > 0) s -= PolyBlep(phase, step);
        break;
      case Waveform::Noise:
        // A value is held for one period, about 220 samples at 100 Hz and a 22050 rate; at 0 Hz
        // each sample draws a new one.
        if (f <= 0 || phase + step >= 1.0) held = noise.Next();
        s = held;
        break;
    }
    phase += step;
    if (phase >= 1.0) phase -= std::floor(phase);

    if (v.lowpass > 0) {
      if (sweepingCutoff)
        lowAlpha = LowpassAlpha(std::min(Interpolate(v.lowpass, endCutoff, t / length), nyquist), sampleRate);
      low += lowAlpha * (s - low);
      s = low;
    }
    if (v.highpass > 0) {
      highOut = highAlpha * (highOut + s - highIn);
      highIn = s;
      s = highOut;
    }

    double level = EnvelopeLevel(v.envelope, v.duration, t);
    if (v.tremolo.depth > 0)
      level *= 1.0 - v.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * v.tremolo.rate * t));
    mix[static_cast<size_t>(at)] += static_cast<float>(s * level * v.gain);
  }
}

}  // namespace ink
