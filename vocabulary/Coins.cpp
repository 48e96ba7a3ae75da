/*
 * Keeps the coin balance in the preference store alone, with no copy in memory.
 */
#include "vocabulary/Coins.h"

#include "engine/core/math.h"
#include "engine/store/prefs.h"
#include "vocabulary/Data.h"

namespace Coins {

int Balance() { return ink::Prefs::GetInt(Data::GAME_COIN, 0); }

int Add(int amount) {
  // A balance of 3 and an amount of -5 store -2.
  const int balance = ink::SaturatingAdd(Balance(), amount);
  ink::Prefs::SetInt(Data::GAME_COIN, balance);
  return balance;
}

}  // namespace Coins
