// A sound as 16-bit mono PCM. Packaged clips are sound presets kept as data
// ("Sounds/Click" is assets/sounds/Click.json, see assets/sounds/README.md), checked
// when loaded and synthesised when their samples are first wanted, so silent runs
// never pay for synthesis; a run that plays sound can have them made ahead, off the
// main thread, as they load.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace ink {

struct SoundPreset;

class AudioClip {
 public:
  // The preset at `path`, checked, or null after one error line naming the file.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
  // From now on packaged clips start synthesising on a worker thread as they load, so
  // their first play need not wait for it.
  static void SynthesiseAhead(bool on);
  // A clip from samples already made (tests, tools).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                int sampleRate);

  std::string assetPath;

  AudioClip();
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  float length() const;  // seconds
  int sampleRate() const { return sampleRate_; }
  size_t sampleCount() const { return sampleCount_; }
  const std::vector<std::int16_t>& samples() const;  // synthesised on the first call

 private:
  mutable std::unique_ptr<SoundPreset> preset_;  // until synthesised
  mutable std::future<std::vector<std::int16_t>> ahead_;  // synthesis under way on a worker
  mutable std::vector<std::int16_t> samples_;
  size_t sampleCount_ = 0;
  int sampleRate_ = 22050;
};

}  // namespace ink
