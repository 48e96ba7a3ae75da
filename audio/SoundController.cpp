/*
 * Plays music and sound effects through one live component, which the static calls reach by way of
 * Instance. An effect takes an idle source from Pools, else reclaims finished ones from Spawns,
 * else adds a new source to the object. Music has a single source of its own, whose volume Update
 * sets from the music switch each frame. Awake must come first, since it claims Instance, creates
 * the music source and fills in missing settings, which Start then reads into the two switches.
 */
#include "audio/SoundController.h"

#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"
#include "vocabulary/Data.h"
#include "engine/audio/audio_source.h"
#include "engine/store/prefs.h"

INK_REGISTER(SoundController)
void SoundController::Reflect(ink::TypeBuilder<SoundController>& t) {
  // Two names differ from their members, "DogHitenemy" for DogHitEnemy and "GetIems" for GetItems;
  // whatever looks a field up by name must use these spellings.
  t.Field("OnSound", &SoundController::OnSound)
      .Field("OnMusic", &SoundController::OnMusic)
      .Field("Pools", &SoundController::Pools)
      .Field("Spawns", &SoundController::Spawns)
      .Field("BGHomeMusic", &SoundController::BGHomeMusic)
      .Field("BGGamePlayMusic", &SoundController::BGGamePlayMusic)
      .Field("DrawSound", &SoundController::DrawSound)
      .Field("LevelListMusic", &SoundController::LevelListMusic)
      .Field("ClickDefaultButton", &SoundController::ClickDefaultButton)
      .Field("ClickSelectLvButton", &SoundController::ClickSelectLvButton)
      .Field("DragHandSound", &SoundController::DragHandSound)
      .Field("BeeSound", &SoundController::BeeSound)
      .Field("TriggerHandSound", &SoundController::TriggerHandSound)
      .Field("GameWinSound", &SoundController::GameWinSound)
      .Field("GameLoseSound", &SoundController::GameLoseSound)
      .Field("GameWinPaperSound", &SoundController::GameWinPaperSound)
      .Field("ShowButtonSound", &SoundController::ShowButtonSound)
      .Field("TickSound", &SoundController::TickSound)
      .Field("IceBreak", &SoundController::IceBreak)
      .Field("DogHitenemy", &SoundController::DogHitEnemy)
      .Field("BeeHit", &SoundController::BeeHit)
      .Field("BeeHitDog", &SoundController::BeeHitDog)
      .Field("HitCoin", &SoundController::HitCoin)
      .Field("RandomSkin", &SoundController::RandomSkin)
      .Field("GetStar", &SoundController::GetStar)
      .Field("BombExplosion", &SoundController::BombExplosion)
      .Field("LoseStar", &SoundController::LoseStar)
      .Field("GetIems", &SoundController::GetItems)
      .Method("SoundButtonClick", &SoundController::SoundButtonClick)
      .Method("RunSound", &SoundController::RunSound);
}

ink::Ref<SoundController> SoundController::Instance;
// Set by the PlayBackgroundSound calls before PlayBg, which takes its clip from here and not from
// its argument.
std::shared_ptr<ink::AudioClip> SoundController::CurrentBgClip;

void SoundController::Awake() {
  if (!ClaimInstance(Instance, this)) {
    ink::Destroy(gameObject());  // outside a frame this deletes us at once
    // The return must follow at once, since the code below would use members of an object that may
    // already be deleted.
    return;
  }
  BackgroundSound = gameObject()->AddComponent<ink::AudioSource>();
  // Only a missing key is filled in, so a saved 0 stays off. Without this, the fallback of 0 in
  // Start would leave a new player with music and sound off.
  if (!ink::Prefs::HasKey(Data::IS_MUSIC_ON)) ink::Prefs::SetInt(Data::IS_MUSIC_ON, 1);
  if (!ink::Prefs::HasKey(Data::IS_SOUND_ON)) ink::Prefs::SetInt(Data::IS_SOUND_ON, 1);
}

void SoundController::Start() {
  // The store is read just once, here; afterwards the methods test OnSound and OnMusic, so a
  // change of setting has to reach those fields as well.
  OnSound = ink::Prefs::GetInt(Data::IS_SOUND_ON, 0) == 1;
  OnMusic = ink::Prefs::GetInt(Data::IS_MUSIC_ON, 0) == 1;
}

void SoundController::Update() {
  // The music volume follows the switch every frame; StopBackgroundSound's silence
  // therefore lasts one frame while music is on.
  if (auto* bg = BackgroundSound.get()) bg->volume = OnMusic ? 1.0f : 0.0f;
}

// ----- class-level -----

void SoundController::PlaySoundEffect(const SoundInfo& info) {
  auto* self = Instance.get();
  if (!self || !info.Clip) return;
  // While OnSound is false, PlaySound returns before it takes a source, so the 0 never reaches
  // one.
  self->PlaySound(info.Clip, self->OnSound ? info.Volume : 0.0f);
}

void SoundController::PlaySoundEffect(const std::shared_ptr<ink::AudioClip>& clip, float volume) {
  if (auto* self = Instance.get()) self->PlaySound(clip, volume);
}

void SoundController::PlaySoundEffect(SoundInfo SoundController::*slot) {
  // The slot is read from the live instance only after the null check, so a caller can name a
  // sound without holding a controller.
  if (auto* self = Instance.get()) PlaySoundEffect(self->*slot);
}

void SoundController::StopSoundEffect() {
  auto* self = Instance.get();
  if (!self) return;
  for (auto& ref : self->Spawns) {
    // A source destroyed elsewhere gives null here; it is not pooled, and the clear below drops
    // it.
    if (auto* s = ref.get()) {
      s->Stop();
      self->Pools.push_back(ref);
    }
  }
  self->Spawns.clear();
}

void SoundController::StopSoundEffect(const SoundInfo&) {}

// The unnamed flag is ignored and the music repeats. The slot overload ends up here too, so only
// the clip overload passes its loop value on.
void SoundController::PlayBackgroundSound(const SoundInfo* info, bool) {
  auto* self = Instance.get();
  if (!self || !info) return;
  CurrentBgClip = info->Clip;
  self->PlayBg(info->Clip, self->OnMusic ? info->Volume : 0.0f, true);
}

void SoundController::PlayBackgroundSound(SoundInfo SoundController::*slot, bool loop) {
  if (auto* self = Instance.get()) PlayBackgroundSound(&(self->*slot), loop);
}

void SoundController::PlayBackgroundSound(const std::shared_ptr<ink::AudioClip>& clip, float volume,
                                          bool loop) {
  auto* self = Instance.get();
  if (!self) return;
  // Must be set before PlayBg, which would otherwise start the previous clip again.
  CurrentBgClip = clip;
  self->PlayBg(clip, volume, loop);
}

ink::AudioSource* SoundController::MusicSource() {
  auto* self = Instance.get();
  return self ? self->BackgroundSound.get() : nullptr;
}

void SoundController::StopBackgroundSound() {
  // Only the volume changes, so the source is neither stopped nor paused.
  if (auto* bg = MusicSource()) bg->volume = 0.0f;
}

void SoundController::PauseBackgroundSound() {
  if (auto* bg = MusicSource()) bg->Pause();
}

void SoundController::UnPauseBackgroundSound() {
  if (auto* bg = MusicSource()) bg->UnPause();
}

void SoundController::StopAll() {
  StopBackgroundSound();
  StopSoundEffect();
}

// ----- instance -----

void SoundController::PlaySound(const std::shared_ptr<ink::AudioClip>& clip, float volume) {
  // With effects off nothing is started, even silently. Effects already playing are not stopped by
  // this.
  if (!OnSound) return;
  // Sources destroyed from outside are dropped rather than reused.
  while (!Pools.empty() && !Pools.front()) Pools.erase(Pools.begin());
  if (!Pools.empty()) {
    ink::AudioSource* s = Pools.front().get();
    s->clip = clip;
    s->volume = volume;
    s->Play();
    // Copied to Spawns before the erase, which would otherwise remove the reference while it is
    // still needed.
    Spawns.push_back(Pools.front());
    Pools.erase(Pools.begin());
    return;
  }
  // True means at least one live source is now in Pools, so the repeated call finds it and goes no
  // deeper.
  if (ReturnFinishedSources()) {
    PlaySound(clip, volume);
    return;
  }
  // Reached only when every source still in Spawns is playing, so the number of sources follows
  // the most effects heard at once: three overlapping sounds make three, and a later one reuses
  // them.
  auto* s = gameObject()->AddComponent<ink::AudioSource>();
  s->clip = clip;
  s->volume = volume;
  s->Play();
  Spawns.push_back(s);
}

bool SoundController::ReturnFinishedSources() {
  bool returned = false;
  // The index moves on only past an entry that stays, because erasing shifts the next one into its
  // place. For finished, playing, finished, it erases at 0, steps to 1 and erases there.
  for (size_t i = 0; i < Spawns.size();) {
    ink::AudioSource* s = Spawns[i].get();
    if (!s) {
      // A destroyed source does not count as returned, since it leaves nothing in Pools to reuse.
      Spawns.erase(Spawns.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (s->isPlaying()) {
      ++i;
      continue;
    }
    Pools.push_back(Spawns[i]);
    Spawns.erase(Spawns.begin() + static_cast<std::ptrdiff_t>(i));
    returned = true;
  }
  return returned;
}

void SoundController::SoundButtonClick() { PlaySoundEffect(ClickDefaultButton.Clip, ClickDefaultButton.Volume); }

// The string must match the name registered in Reflect; renaming the method alone would not be
// caught by the compiler.
void SoundController::RunSound() { Invoke("SoundButtonClick", 0.0f); }

void SoundController::PlayBg(const std::shared_ptr<ink::AudioClip>&, float volume, bool loop) {
  auto* bg = BackgroundSound.get();
  if (!bg) return;
  // Stopping first makes the music start afresh even when the clip is unchanged.
  bg->Stop();
  bg->clip = CurrentBgClip;
  // The given volume holds only until the next Update: with music on, 0.4 becomes 1. Testing
  // OnMusic here keeps the music from being heard before then.
  bg->volume = OnMusic ? volume : 0.0f;
  bg->loop = loop;
  // Played even with music off, at volume 0, so that turning OnMusic on needs only the next Update
  // to make it heard.
  bg->Play();
}
