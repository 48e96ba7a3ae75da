// The click every control of the meta screens makes.
#pragma once

#include "audio/SoundController.h"

inline void PlayClickSound() { SoundController::PlaySoundEffect(&SoundController::ClickDefaultButton); }
