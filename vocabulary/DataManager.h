// Coins and the chosen skin in the persistent store.
#pragma once

#include <string>

#include "engine/core/component_type.h"

class DataManager : public ink::Component {
  INK_COMPONENT(DataManager)

 public:
  static ink::Ref<DataManager> Instance;

  int GetCoin() const;
  // Adds `value` to the stored balance; a negative value spends coins.
  void UpdateCoin(int value);
  // Logs `key`, then tells whether the store holds it.
  bool DidHaveKey(const std::string& key) const;
  void SetSkin(int value);
  int GetSkin() const;

  void Awake() override;
};
