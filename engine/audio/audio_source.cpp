/*
 * Plays a component's clip and one-shots as voices of the engine's audio service, holding just
 * their ids here. Starting a sound asks the engine for the service, while pausing, stopping and
 * querying use one that already exists and otherwise do without. LateUpdate compares the effective
 * volume with the last one pushed and passes a change on to the clip's voice and the one-shots.
 * Disabling and destroying both end in Stop.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(AudioSource)

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

namespace {
// The service when one exists: stopping needs none, and teardown must not make one.
AudioService* ExistingService() {
  return Engine::HasCurrent() ? Engine::Current().FindService<AudioService>() : nullptr;
}
}  // namespace

AudioService& AudioSource::Service() const { return Engine::Current().Service<AudioService>(); }

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on \"" + name() + "\" is disabled; it does not play");
    return;
  }
  AudioService& s = Service();
  // The old voice has to end before its id is overwritten; without the id nothing here could stop
  // it, and a looping clip would play on.
  if (voice_) s.Stop(voice_);
  voice_ = s.Play(clip, EffectiveVolume(), loop);
  pushedVolume_ = EffectiveVolume();
}

void AudioSource::Pause() {
  AudioService* s = ExistingService();
  if (!s) return;
  s->Pause(voice_);
  for (auto& [id, scale] : oneShots_) s->Pause(id);
}

void AudioSource::UnPause() {
  AudioService* s = ExistingService();
  if (!s) return;
  s->Resume(voice_);
  for (auto& [id, scale] : oneShots_) s->Resume(id);
}

void AudioSource::Stop() {
  if (AudioService* s = ExistingService()) {
    s->Stop(voice_);
    for (auto& [id, scale] : oneShots_) s->Stop(id);
  }
  // The ids are dropped even when there is no service, so later calls do not refer to ended
  // voices.
  voice_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioService* s = ExistingService();
  if (!s) return false;
  if (s->IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [s](const auto& shot) { return s->IsPlaying(shot.first); });
}

float AudioSource::time() const {
  AudioService* s = ExistingService();
  return s ? static_cast<float>(s->Position(voice_)) : 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
  if (!shot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on \"" + name() + "\" is disabled; it does not play");
    return;
  }
  AudioService& s = Service();
  // Forget the shots that have ended so the list stays as short as what sounds.
  std::erase_if(oneShots_, [&s](const auto& e) { return !s.IsPlaying(e.first) && !s.IsPaused(e.first); });
  // A negative scale becomes silence. There is no upper cap here: volume 0.5 with scale 2 asks for
  // 1.0.
  volumeScale = std::max(0.0f, volumeScale);
  // The scale is kept beside the id so that PushVolume can reapply it: a shot at scale 0.4 goes
  // from 0.2 to 0.4 when the source's volume rises from 0.5 to 1.
  oneShots_.emplace_back(s.Play(shot, EffectiveVolume() * volumeScale, false), volumeScale);
}

void AudioSource::PushVolume() {
  AudioService* s = ExistingService();
  // Returns without recording the volume, so LateUpdate tries again next frame.
  if (!s) return;
  float v = EffectiveVolume();
  s->SetVolume(voice_, v);
  for (auto& [id, scale] : oneShots_) s->SetVolume(id, v * scale);
  pushedVolume_ = v;
}

void AudioSource::OnEnable() {
  // OnDisable has stopped everything, so enabling again restarts the clip from its beginning.
  if (playOnAwake && clip && !isPlaying()) Play();
}

void AudioSource::LateUpdate() {
  // `pushedVolume_` starts at -1, outside the clamped 0..1 range, so the first comparison differs
  // unless Play has already recorded a volume.
  if (EffectiveVolume() != pushedVolume_) PushVolume();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace ink
