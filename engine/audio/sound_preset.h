// Sound presets: the data a clip is synthesised from (format in
// assets/sounds/README.md). Reading checks every field: a wrong type or an unknown
// name is an error naming the field; a number out of its range is brought into it
// with a warning.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/synth_voice.h"

namespace ink {

struct SoundPreset {
  int sampleRate = 22050;  // 22050 or 44100
  float peak = 0.85f;      // the loudest sample, as a fraction of full scale
  bool loop = false;       // tails wrap to the start so the clip loops seamlessly
  double length = 0;       // seconds
  std::vector<SynthVoice> voices;  // music notes included
};

// The preset in `j`, or nullopt with `error` naming the field ("voices[2].wave: ...").
// `file` names the preset in warnings.
std::optional<SoundPreset> ReadSoundPreset(const nlohmann::json& j, const std::string& file,
                                           std::string& error);

// Samples in the synthesised clip: its length at its sample rate, rounded up.
size_t SampleCount(const SoundPreset& preset);

// The preset's voices mixed into 16-bit mono samples, scaled to its peak.
std::vector<std::int16_t> SynthesisePreset(const SoundPreset& preset);

}  // namespace ink
