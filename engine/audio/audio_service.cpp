/*
 * Keeps a table of voices whose progress is worked out from the engine clock, not read back from
 * the device. Play starts a sound on the back end and stores the returned channel with the start
 * time; queries compute from that record, and control calls update it and forward to the channel.
 * An end-of-frame hook drops the voices that have run out. Unknown or ended ids are ignored, so
 * callers may hold on to old ones.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/log.h"

namespace ink {

namespace {
// Absorbs rounding in the time arithmetic: at 0.4999995 s a 0.5 s clip already counts as finished.
constexpr double kTimeEpsilon = 1e-6;

bool& SilentChoice() {
  static bool silent = false;
  return silent;
}

// Why this run stays silent before any device is tried, or empty.
std::string SilentReason() {
  if (SilentChoice()) return "chosen for this run";
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return "SDL_AUDIODRIVER is dummy";
  return "";
}
}  // namespace

void AudioService::SetSilent(bool silent) { SilentChoice() = silent; }
bool AudioService::SilentChosen() { return SilentChoice(); }

AudioService::AudioService(Engine& engine) : engine_(engine) {
  std::string reason = SilentReason();
  if (reason.empty()) {
    std::string error;
    backend_ = MixerBackend::Open(error);
    if (!backend_) reason = "no audio device: " + error;
  }
  silent_ = !backend_;
  // After this block backend_ is never null, so the other methods call it unchecked.
  if (silent_) {
    backend_ = std::make_unique<SilentBackend>();
    Log::Info("audio: silent (" + reason + "); sounds keep their timing but play nothing");
  }
  hook_ = engine_.AddHook(Phase::EndOfFrame, 0, [this] { EndFinished(); });
}

AudioService::~AudioService() {
  // The hook's callback captures this, so it goes before the voices do.
  engine_.RemoveHook(hook_);
  for (auto& [id, v] : voices_) backend_->Stop(v.channel);
}

double AudioService::Elapsed(const Voice& v) const {
  return v.paused ? v.pausedPosition : engine_.time() - v.startTime;
}

bool AudioService::Finished(const Voice& v) const {
  return !v.loop && Elapsed(v) + kTimeEpsilon >= v.clip->length();
}

VoiceId AudioService::Play(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
  if (!clip) return 0;
  Voice v;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  // An empty clip cannot loop: it would never finish, and Position would take fmod by zero.
  v.loop = loop && clip->length() > 0;
  v.startTime = engine_.time();
  // A channel of -1 is stored too; the voice then keeps its timing without sounding. The clip is
  // moved only after this call has used it.
  v.channel = backend_->Start(clip, v.volume, v.loop);
  v.clip = std::move(clip);
  VoiceId id = nextVoice_++;
  voices_[id] = std::move(v);
  return id;
}

bool AudioService::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused && !Finished(it->second);
}

bool AudioService::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

void AudioService::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused || Finished(it->second)) return;
  Voice& v = it->second;
  v.pausedPosition = Elapsed(v);
  v.paused = true;
  backend_->Pause(v.channel);
}

void AudioService::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  Voice& v = it->second;
  // Shifts the start past the pause: paused at 1.5 s and resumed at engine time 10, it becomes
  // 8.5, and Elapsed gives 1.5 again.
  v.startTime = engine_.time() - v.pausedPosition;
  v.paused = false;
  backend_->Resume(v.channel);
}

void AudioService::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  backend_->Stop(it->second.channel);
  voices_.erase(it);
}

void AudioService::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetVolume(it->second.channel, it->second.volume);
}

float AudioService::Volume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

double AudioService::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0;
  const Voice& v = it->second;
  double length = v.clip->length();
  double e = std::max(0.0, Elapsed(v));
  // A 2 s loop gives 1 after 5 s. Without looping the position holds at the length until
  // EndFinished removes the voice, then reads 0.
  if (v.loop) return std::fmod(e, length);
  return std::min(e, length);
}

void AudioService::EndFinished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Finished(it->second)) {
      backend_->Stop(it->second.channel);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ink
