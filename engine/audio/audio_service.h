// The engine's audio: voices (one playing clip each) timed in engine seconds, sounded
// by SDL2_mixer or by a silent back end. Either way a non-looping voice stops playing
// once its clip's length has passed in engine time, so headless runs and tests see
// the same timing as the window.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace ink {

class AudioBackend;

using VoiceId = std::uint64_t;

class AudioService : public EngineService {
 public:
  explicit AudioService(Engine& engine);
  ~AudioService() override;

  // Chosen before a service is made: true keeps every later service off the audio
  // device (headless runs, --silent).
  static void SetSilent(bool silent);
  static bool SilentChosen();

  // True when nothing is sounded: chosen silent, the dummy driver, or no device.
  bool silent() const { return silent_; }

  // A new voice at `volume` (0..1) from the start of `clip`; 0 when `clip` is null.
  VoiceId Play(std::shared_ptr<AudioClip> clip, float volume, bool loop);
  bool IsPlaying(VoiceId voice) const;  // false when paused, stopped, finished or unknown
  bool IsPaused(VoiceId voice) const;
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  void Stop(VoiceId voice);
  void SetVolume(VoiceId voice, float volume);
  float Volume(VoiceId voice) const;  // 0 for an unknown voice
  double Position(VoiceId voice) const;  // seconds into the clip, within one pass
  size_t VoiceCount() const { return voices_.size(); }  // started and not yet ended

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    int channel = -1;
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
    double startTime = 0;      // engine time when position 0 would have played
    double pausedPosition = 0;  // seconds into the clip when paused
  };

  double Elapsed(const Voice& v) const;  // seconds since the start, loops unwrapped
  bool Finished(const Voice& v) const;
  void EndFinished();  // releases the channels of voices whose clip has run out

  Engine& engine_;
  bool silent_ = true;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 1;
  Engine::HookId hook_ = 0;
};

}  // namespace ink
