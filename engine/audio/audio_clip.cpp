/*
 * Loads a sound preset and puts off or hands over the costly synthesis. LoadAsset works out the
 * sample count up front, so length() works before samples exist, and leaves the clip with either a
 * stored preset or a worker's future. The first samples() call turns whichever it is into the
 * stored samples that later calls return.
 */
#include "engine/audio/audio_clip.h"

#include <nlohmann/json.hpp>

#include "engine/audio/sound_preset.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ink {

namespace {
bool& Ahead() {
  static bool ahead = false;
  return ahead;
}
}  // namespace

void AudioClip::SynthesiseAhead(bool on) { Ahead() = on; }

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
  Json j;
  std::string file, error;
  if (!Resources::ReadJsonAsset(path, "sound", j, file)) return nullptr;
  std::optional<SoundPreset> preset = ReadSoundPreset(j, file, error);
  if (!preset) {
    Log::Error("sound " + path + ": " + file + ": " + error);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->assetPath = path;
  clip->sampleRate_ = preset->sampleRate;
  clip->sampleCount_ = SampleCount(*preset);
  auto owned = std::make_unique<SoundPreset>(std::move(*preset));
  // The preset moves into the task, so the worker touches nothing of the clip.
  if (Ahead())
    clip->ahead_ = std::async(std::launch::async, [p = std::move(owned)] { return SynthesisePreset(*p); });
  else
    clip->preset_ = std::move(owned);
  return clip;
}

AudioClip::AudioClip() = default;
// A clip dropped while its worker runs waits here, as the future of a std::async task does.
AudioClip::~AudioClip() = default;

const std::vector<std::int16_t>& AudioClip::samples() const {
  // The call to get() blocks until the worker is done and leaves ahead_ invalid, so this happens
  // once.
  if (ahead_.valid()) samples_ = ahead_.get();
  if (preset_) {
    samples_ = SynthesisePreset(*preset_);
    preset_.reset();
  }
  return samples_;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->assetPath = std::move(name);
  clip->sampleCount_ = samples.size();
  clip->samples_ = std::move(samples);
  clip->sampleRate_ = sampleRate > 0 ? sampleRate : 22050;
  return clip;
}

float AudioClip::length() const {
  // For example, 44100 samples at a rate of 22050 last 2 seconds.
  return static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
}

}  // namespace ink
