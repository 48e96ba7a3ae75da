/*
 * Plays clips through SDL_mixer, turning each into a chunk by way of a WAV image built in memory.
 * Start finds or makes the chunk, picks a channel and marks it taken; the channel stays taken,
 * even after its sound has run out, until Stop is called for it. Callers must therefore stop each
 * channel they were given. A start that fails yields -1, which the other calls accept and ignore.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace ink {

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kFirstChannels = 16;

// Writes the low byte first: 300 in two bytes becomes 44, then 1.
void PutLE(std::vector<Uint8>& out, Uint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Uint8>(value >> (8 * i)));
}

// The clip as a mono 16-bit WAV file in memory, which SDL_mixer converts to the
// device's own format (rate, channels) when it loads it.
std::vector<Uint8> WavImage(const AudioClip& clip) {
  const auto dataBytes = static_cast<Uint32>(clip.samples().size() * 2);
  const auto rate = static_cast<Uint32>(clip.sampleRate());
  std::vector<Uint8> out;
  out.reserve(44 + dataBytes);
  auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // This size leaves out the first 8 bytes of the image: two samples make 4 data bytes, 40 here
  // and 48 in all.
  PutLE(out, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, 1, 2);  // mono
  PutLE(out, rate, 4);
  PutLE(out, rate * 2, 4);
  PutLE(out, 2, 2);
  PutLE(out, 16, 2);
  tag("data");
  PutLE(out, dataBytes, 4);
  for (std::int16_t s : clip.samples()) PutLE(out, static_cast<Uint16>(s), 2);
  return out;
}

// Scales to the mixer's 0 to 128 range: 0.5 becomes 64.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    // Balances the init above, since no MixerBackend will exist to do it in its destructor.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerBackend> b(new MixerBackend());
  b->taken_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), false);
  return b;
}

MixerBackend::~MixerBackend() {
  // Channels stop before the chunks they read are freed, and the device closes after both.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  // Chunks of clips nobody holds any more are not playing: free them before the
  // address of a dead clip can come back as a new one.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;
  std::vector<Uint8> wav = WavImage(*clip);
  // The loader makes its own copy of the samples, so wav may go out of scope; the final 1 has it
  // close the stream. A failed load is not stored, so the next play tries again.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk) chunks_[clip.get()] = Chunk{clip, chunk};
  return chunk;
}

// Takes the lowest free channel or doubles the count: with 16 taken it asks for 32 and returns 16.
// The caller marks the channel, so a failed play leaves it free.
int MixerBackend::FreeChannel() {
  auto it = std::find(taken_.begin(), taken_.end(), false);
  if (it != taken_.end()) return static_cast<int>(it - taken_.begin());
  int before = static_cast<int>(taken_.size());
  int now = Mix_AllocateChannels(std::max(kFirstChannels, before * 2));
  if (now <= before) return -1;
  taken_.resize(static_cast<size_t>(now), false);
  return before;
}

int MixerBackend::Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->sampleCount() == 0) return -1;
  Mix_Chunk* chunk = ChunkFor(clip);
  int channel = chunk ? FreeChannel() : -1;
  if (channel < 0) return -1;
  // Set before playing, because a channel keeps the volume of its previous sound.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  taken_[static_cast<size_t>(channel)] = true;
  return channel;
}

void MixerBackend::SetVolume(int channel, float volume) {
  // SDL_mixer takes -1 to mean every channel, so without this check, here and below, a voice that
  // got no channel would change all the others.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerBackend::Pause(int channel) {
  if (channel >= 0) Mix_Pause(channel);
}

void MixerBackend::Resume(int channel) {
  if (channel >= 0) Mix_Resume(channel);
}

void MixerBackend::Stop(int channel) {
  if (channel < 0 || channel >= static_cast<int>(taken_.size())) return;
  Mix_HaltChannel(channel);
  taken_[static_cast<size_t>(channel)] = false;
}

}  // namespace ink
