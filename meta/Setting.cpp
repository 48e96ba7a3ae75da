/*
 * Keeps three stored switches, their pictures and the sound controller's flags in step. Awake
 * fills in missing keys before drawing the toggles, and each click then flips the key, the picture
 * and, for music and sound, the matching flag. Leaving goes through Exits, which animates the box,
 * or through ShowRatePopup, which hides the panel directly.
 */
#include "meta/Setting.h"

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "meta/ClickSound.h"
#include "audio/Vibration.h"
#include "vocabulary/Data.h"
#include "vocabulary/SetActiveIfPresent.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

INK_REGISTER(Setting)
void Setting::Reflect(ink::TypeBuilder<Setting>& t) {
  t.Field("musicImg", &Setting::musicImg)
      .Field("soundImg", &Setting::soundImg)
      .Field("vibrateImg", &Setting::vibrateImg)
      .Field("onSpr", &Setting::onSpr)
      .Field("offSpr", &Setting::offSpr)
      .Field("RatePopup", &Setting::RatePopup)
      .Field("RateButton", &Setting::RateButton)
      .Method("MusicClick", &Setting::MusicClick)
      .Method("SoundClick", &Setting::SoundClick)
      .Method("VibrateClick", &Setting::VibrateClick)
      .Method("Exits", &Setting::Exits)
      .Method("ShowRatePopup", &Setting::ShowRatePopup);
}

namespace {
constexpr int kFeedbackVibrationMs = 100;

// A missing key reads as 0 and so as off, which is why defaults have to be stored before anything
// is shown.
bool IsOn(const char* key) { return ink::Prefs::GetInt(key, 0) > 0; }

// Flips a stored 0/1 switch: on when it was 0 or less. Answers the new state.
bool Flip(const char* key) {
  const bool on = !IsOn(key);
  ink::Prefs::SetInt(key, on ? 1 : 0);
  return on;
}
}  // namespace

void Setting::Awake() {
  // Must come first: on a first start the keys do not exist yet, and all three toggles would be
  // drawn as off.
  Init();
  ShowToggle(musicImg, IsOn(Data::IS_MUSIC_ON));
  ShowToggle(soundImg, IsOn(Data::IS_SOUND_ON));
  ShowToggle(vibrateImg, IsOn(Data::IS_VIBRATE_ON));
}

void Setting::Init() {
  // An existing key is copied to the controller. A missing one is only stored as 1, and the
  // controller's own flag is left as it is.
  auto* sound = SoundController::Instance.get();
  if (ink::Prefs::HasKey(Data::IS_SOUND_ON)) {
    if (sound) sound->OnSound = IsOn(Data::IS_SOUND_ON);
  } else {
    ink::Prefs::SetInt(Data::IS_SOUND_ON, 1);
  }
  if (ink::Prefs::HasKey(Data::IS_MUSIC_ON)) {
    if (sound) sound->OnMusic = IsOn(Data::IS_MUSIC_ON);
  } else {
    ink::Prefs::SetInt(Data::IS_MUSIC_ON, 1);
  }
  if (!ink::Prefs::HasKey(Data::IS_VIBRATE_ON)) ink::Prefs::SetInt(Data::IS_VIBRATE_ON, 1);
  SetActiveIfPresent(RatePopup, false);
}

// Tests that the key exists, not what it holds; RateNav writes it after a five-star tap.
void Setting::OnEnable() { SetActiveIfPresent(RateButton, !ink::Prefs::HasKey(Data::SHOW_RATE)); }

void Setting::ShowToggle(const ink::Ref<ink::Image>& img, bool on) const {
  if (auto* i = img.get()) i->sprite = on ? onSpr : offSpr;
}

// The pointer to member names the controller flag to write, so music and sound share one path. The
// stored key and the picture change even when there is no controller.
bool Setting::Switch(const char* key, const ink::Ref<ink::Image>& img, bool SoundController::*flag) {
  PlayClickSound();
  const bool on = Flip(key);
  ShowToggle(img, on);
  if (auto* sound = SoundController::Instance.get()) sound->*flag = on;
  return on;
}

void Setting::MusicClick() {
  // Only switching off acts on what is playing; switching on just sets the flag.
  if (!Switch(Data::IS_MUSIC_ON, musicImg, &SoundController::OnMusic)) SoundController::StopBackgroundSound();
}

void Setting::SoundClick() {
  if (!Switch(Data::IS_SOUND_ON, soundImg, &SoundController::OnSound)) SoundController::StopSoundEffect();
}

void Setting::VibrateClick() {
  PlayClickSound();
  const bool on = Flip(Data::IS_VIBRATE_ON);
  // A short buzz as a sample, given only when the switch has just been turned on.
  if (on) Vibration::Vibrate(kFeedbackVibrationMs);
  ShowToggle(vibrateImg, on);
}

void Setting::OnPointerClick(const ink::PointerEventData& event) {
  PlayClickSound();
  if (event.pointerCurrentRaycast.get() == gameObject()) Exits();
}

void Setting::Exits() {
  PlayClickSound();
  ink::GameObject* panel = gameObject();
  // The first child is taken to be the box, so the order of the panel's children matters. A panel
  // without children has nothing to animate and closes at once.
  if (panel->transform.childCount() == 0) {
    panel->SetActive(false);
    return;
  }
  ink::Transform* box = panel->transform.GetChild(0);
  ink::Ref<ink::GameObject> self(panel);
  // The panel is deactivated only after both steps, since hiding it earlier would cut the
  // animation from view.
  ink::DOScale(*box, 1.05f, 0.02f).OnComplete([box, self] {
    ink::DOScale(*box, 0.0f, 0.1f).OnComplete([self] { SetActiveIfPresent(self, false); });
  });
}

void Setting::ShowRatePopup() {
  PlayClickSound();
  SetActiveIfPresent(RatePopup, true);
  gameObject()->SetActive(false);
}
