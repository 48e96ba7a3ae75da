// The settings panel: music, sound-effect and vibration toggles, the way to the rating
// popup, closing by a tap on the dimmed background. Its creation writes the default
// settings, so the panel must be awake at the first start (the scene keeps it active
// until the navigator hides it).
#pragma once

#include <memory>

#include "engine/core/component_type.h"
#include "engine/ui/pointer_events.h"

namespace ink {
class Image;
class Sprite;
}  // namespace ink
class SoundController;

class Setting : public ink::Component, public ink::IPointerClickHandler {
  INK_COMPONENT(Setting)

 public:
  ink::Ref<ink::Image> musicImg;
  ink::Ref<ink::Image> soundImg;
  ink::Ref<ink::Image> vibrateImg;
  std::shared_ptr<ink::Sprite> onSpr;
  std::shared_ptr<ink::Sprite> offSpr;
  ink::Ref<ink::GameObject> RatePopup;
  ink::Ref<ink::GameObject> RateButton;

  void MusicClick();
  void SoundClick();
  void VibrateClick();
  // Closes the panel when the tap landed on its own background, not its box.
  void OnPointerClick(const ink::PointerEventData& event) override;
  void Exits();
  // Opens the rating popup and hides the settings panel.
  void ShowRatePopup();

  void Awake() override;
  void OnEnable() override;

 private:
  void Init();
  void ShowToggle(const ink::Ref<ink::Image>& img, bool on) const;
  // Flips a sound controller switch, its stored key and its picture; the new state.
  bool Switch(const char* key, const ink::Ref<ink::Image>& img, bool SoundController::*flag);
};
