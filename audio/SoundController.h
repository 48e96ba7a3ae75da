// The one place that plays audio: a looping music source and a pool of effect sources
// on the controller's own object, honouring the sound and music settings.
#pragma once

#include <memory>
#include <vector>

#include "audio/SoundInfo.h"
#include "engine/core/component_type.h"

namespace ink {
class AudioSource;
}

class SoundController : public ink::Component {
  INK_COMPONENT(SoundController)

 public:
  static ink::Ref<SoundController> Instance;
  static std::shared_ptr<ink::AudioClip> CurrentBgClip;  // what the music source plays

  bool OnSound = true;  // effects on; read from "sound_on" at start
  bool OnMusic = true;  // music on; read from "music_on" at start
  ink::Ref<ink::AudioSource> BackgroundSound;
  std::vector<ink::Ref<ink::AudioSource>> Pools;   // idle effect sources
  std::vector<ink::Ref<ink::AudioSource>> Spawns;  // started, not yet returned
  bool soundOn = false;
  bool musicOn = false;

  SoundInfo BGHomeMusic;
  SoundInfo BGGamePlayMusic;
  SoundInfo DrawSound;
  SoundInfo LevelListMusic;
  SoundInfo ClickDefaultButton;
  SoundInfo ClickSelectLvButton;
  SoundInfo DragHandSound;
  SoundInfo BeeSound;
  SoundInfo TriggerHandSound;
  SoundInfo GameWinSound;
  SoundInfo GameLoseSound;
  SoundInfo GameWinPaperSound;
  SoundInfo ShowButtonSound;
  SoundInfo TickSound;
  SoundInfo IceBreak;
  SoundInfo DogHitEnemy;
  SoundInfo BeeHit;
  SoundInfo BeeHitDog;
  SoundInfo HitCoin;
  SoundInfo RandomSkin;
  SoundInfo GetStar;
  SoundInfo BombExplosion;
  SoundInfo LoseStar;
  SoundInfo GetItems;

  // ----- class-level operations: they act on Instance and do nothing without one -----
  // Skips a descriptor without a clip; plays at volume 0 while sound is off.
  static void PlaySoundEffect(const SoundInfo& info);
  static void PlaySoundEffect(const std::shared_ptr<ink::AudioClip>& clip, float volume);
  // Plays one of Instance's slots: PlaySoundEffect(&SoundController::BeeSound).
  static void PlaySoundEffect(SoundInfo SoundController::*slot);
  // Stops every started effect and returns it to the pool.
  static void StopSoundEffect();
  // Has no effect on the sound it names.
  static void StopSoundEffect(const SoundInfo& info);
  static void PlayBackgroundSound(const SoundInfo* info, bool loop);
  static void PlayBackgroundSound(SoundInfo SoundController::*slot, bool loop);
  static void PlayBackgroundSound(const std::shared_ptr<ink::AudioClip>& clip, float volume, bool loop);
  // Silences the music until the next frame's volume rule.
  static void StopBackgroundSound();
  static void PauseBackgroundSound();
  static void UnPauseBackgroundSound();
  static void StopAll();

  // ----- instance operations -----
  void PlaySound(const std::shared_ptr<ink::AudioClip>& clip, float volume);
  void SoundButtonClick();
  // Calls SoundButtonClick by name at the next opportunity (for control bindings).
  void RunSound();
  // Restarts the music source with CurrentBgClip (`clip` is not used).
  void PlayBg(const std::shared_ptr<ink::AudioClip>& clip, float volume, bool loop);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Instance's music source, or null without an instance or once it is gone.
  static ink::AudioSource* MusicSource();
  // Moves finished sources from Spawns back to Pools; true when any was returned.
  bool ReturnFinishedSources();
};
