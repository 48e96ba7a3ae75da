// One synthesised voice: an oscillator with a pitch slide and vibrato, an ADSR
// amplitude envelope with tremolo, and one-pole low/high pass filters. Sound presets
// are layers of such voices; music notes become voices too.
#pragma once

#include <cstdint>
#include <vector>

namespace ink {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds from silence to full level
  float decay = 0.05f;    // seconds from full level down to `sustain`
  float sustain = 0.7f;   // level held until the gate closes, 0..1
  float release = 0.05f;  // seconds from the gate's end to silence
};

// A sine modulation; depth is a fraction (of the pitch for vibrato, of the level for
// tremolo).
struct Modulation {
  float rate = 0;  // Hz
  float depth = 0;
};

struct SynthVoice {
  Waveform wave = Waveform::Sine;
  double frequency = 440;  // Hz at the start; for noise, the sample-and-hold rate (0: white)
  double frequencyEnd = 0;  // Hz reached after `slideTime`; 0 keeps `frequency`
  double slideTime = 0;     // seconds; 0 slides across the whole gate
  float duty = 0.5f;        // square wave's high fraction
  float transpose = 0;      // semitones above a score note (instrument layers)
  Modulation vibrato;
  Modulation tremolo;
  double delay = 0;        // seconds from the start of the sound
  double duration = 0.2;   // gate, seconds; the release follows
  float gain = 1;
  Envelope envelope;
  float lowpass = 0;     // cutoff Hz, 0 for none
  float lowpassEnd = 0;  // cutoff at the end of the voice, 0 keeps `lowpass`
  float highpass = 0;    // cutoff Hz, 0 for none
  std::uint32_t seed = 1;  // noise sequence; the same seed gives the same sound
};

// Seconds from the voice's own start to its end (gate plus release).
double VoiceLength(const SynthVoice& v);

// Adds the voice into `mix` from sample delay x sampleRate on. With `wrap`, samples
// past the end land at the start again (seamless loops); otherwise they are dropped.
void RenderVoice(const SynthVoice& v, int sampleRate, std::vector<float>& mix, bool wrap);

}  // namespace ink
