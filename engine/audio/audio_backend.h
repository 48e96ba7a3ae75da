// What sounds the audio service's voices. Timing stays with the service; a back end
// only starts, pauses, resumes, stops and sets the volume of channels.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace ink {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A channel now playing `clip` (owned by the caller until Stop), or -1.
  virtual int Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void Stop(int channel) = 0;  // the channel is free again
};

// Plays nothing; every voice still keeps its clip's duration in the service.
class SilentBackend final : public AudioBackend {
 public:
  int Start(const std::shared_ptr<AudioClip>&, float, bool) override { return 0; }
  void SetVolume(int, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
};

}  // namespace ink
