// Plays clips on its object. JSON fields: "clip" (a resource path such as
// "Sounds/Click"), "volume" (0..1), "loop", "playOnAwake", "mute".
//
// One source plays one clip at a time (Play restarts it); PlayOneShot layers extra
// sounds that Stop also ends. Changes to `volume` and `mute` reach the sounds already
// playing by the end of the frame. Disabling or destroying the source stops it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"

namespace ink {

class AudioService;

class AudioSource : public Component {
  INK_COMPONENT(AudioSource)

 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();      // from the start of `clip`; nothing when there is no clip
  void Pause();     // keeps the position
  void UnPause();   // resumes where Pause left it
  void Stop();      // the clip and every one-shot
  // True while the clip or a one-shot sounds; false when paused, stopped or finished.
  bool isPlaying() const;
  // Seconds into the clip (within one pass of a looping clip); 0 when not started.
  float time() const;
  // Plays `shot` once at `volume` x this source's volume, beside whatever plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);
  // The audio service's voice for the clip, 0 when none was started.
  std::uint64_t voice() const { return voice_; }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume() const;
  void PushVolume();
  AudioService& Service() const;

  std::uint64_t voice_ = 0;  // the clip's voice in the audio service, 0 for none
  std::vector<std::pair<std::uint64_t, float>> oneShots_;  // voice and its volume scale
  float pushedVolume_ = -1.0f;  // the volume the service last got, to spot changes
};

}  // namespace ink
