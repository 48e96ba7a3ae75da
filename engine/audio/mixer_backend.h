// Sounds voices on SDL2_mixer channels: one channel per voice, the channel count grown
// when every channel is taken. Each clip becomes one mixer chunk, made on first play.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace ink {

class MixerBackend final : public AudioBackend {
 public:
  // Opens the audio device; null (with the reason in `error`) when there is none.
  static std::unique_ptr<MixerBackend> Open(std::string& error);
  ~MixerBackend() override;

  int Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(int channel, float volume) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;

 private:
  MixerBackend() = default;
  struct Chunk {
    std::weak_ptr<AudioClip> clip;  // an expired clip's chunk is no longer playing
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  int FreeChannel();

  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::vector<bool> taken_;  // per mixer channel: owned by a voice
};

}  // namespace ink
