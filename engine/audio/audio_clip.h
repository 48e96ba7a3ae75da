// A sound as 16-bit mono PCM. Packaged clips are sound presets kept as data
// ("Sounds/Click" is assets/sounds/Click.json, see assets/sounds/README.md),
// synthesised when first loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ink {

class AudioClip {
 public:
  // The preset at `path` synthesised, or null after one error line naming the file.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
  // A clip from samples already made (tests, tools).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                int sampleRate);

  std::string assetPath;

  float length() const;  // seconds
  int sampleRate() const { return sampleRate_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::vector<std::int16_t> samples_;
  int sampleRate_ = 22050;
};

}  // namespace ink
