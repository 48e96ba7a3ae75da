#include "meta/Setting.h"

#include "audio/SoundController.h"

INK_REGISTER(Setting)
void Setting::Reflect(ink::TypeBuilder<Setting>& t) {
  t.Field("RatePopup", &Setting::RatePopup)
      .Field("RateButton", &Setting::RateButton)
      .Method("ShowRatePopup", &Setting::ShowRatePopup);
}

void Setting::ShowRatePopup() {
  SoundController::PlaySoundEffect(&SoundController::ClickDefaultButton);
  if (auto* popup = RatePopup.get()) popup->SetActive(true);
  gameObject()->SetActive(false);
}
