/*
 * Gives the stored coins and skin a component front. Coin calls go through Coins, skin calls
 * straight to the preference store, and no value is cached here.
 */
#include "vocabulary/DataManager.h"

#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"
#include "vocabulary/Coins.h"
#include "vocabulary/Data.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"

INK_REGISTER(DataManager)
void DataManager::Reflect(ink::TypeBuilder<DataManager>&) {}

ink::Ref<DataManager> DataManager::Instance;

void DataManager::Awake() {
  // The result is ignored: a later DataManager stays alive, but Instance keeps the first.
  ClaimInstance(Instance, this);
  // Written only when the key is missing, so a saved balance is kept.
  if (!ink::Prefs::HasKey(Data::GAME_COIN)) ink::Prefs::SetInt(Data::GAME_COIN, 0);
}

int DataManager::GetCoin() const { return Coins::Balance(); }

void DataManager::UpdateCoin(int value) { Coins::Add(value); }

bool DataManager::DidHaveKey(const std::string& key) const {
  ink::Log::Info(key);
  return ink::Prefs::HasKey(key);
}

void DataManager::SetSkin(int value) { ink::Prefs::SetInt(Data::GAME_SKIN, value); }

int DataManager::GetSkin() const { return ink::Prefs::GetInt(Data::GAME_SKIN, 0); }
