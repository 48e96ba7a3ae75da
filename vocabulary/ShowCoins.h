// Every coin counter on screen shows the stored total the same way.
#pragma once

#include <string>

#include "vocabulary/Data.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"

inline void ShowCoins(const ink::Ref<ink::Text>& label) {
  if (auto* t = label.get()) t->text = std::to_string(ink::Prefs::GetInt(Data::GAME_COIN, 0));
}
