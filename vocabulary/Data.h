// The persistent store's vocabulary: the level count and every key name.
#pragma once

#include <string>

struct Data {
  static constexpr int TOTAL_LEVEL = 300;  // 0-based level indexes 0..299

  static constexpr const char* CURRENT_LEVEL = "current_level";
  static constexpr const char* PASS_LEVEL = "pass_level";
  static constexpr const char* LEVEL_KEY = "level_";  // + level index: unlock flag and best stars
  static constexpr const char* GAME_COIN = "game_coin";
  static constexpr const char* GAME_SKIN = "game_skin";
  static constexpr const char* IS_SOUND_ON = "sound_on";
  static constexpr const char* IS_MUSIC_ON = "music_on";
  static constexpr const char* IS_VIBRATE_ON = "vibrate_on";
  static constexpr const char* SHOW_RATE = "app_show_rate";
  static constexpr const char* FIREBASE_LEVEL_SHOW_RATE_CONFIG = "rate_config";
  // The tip cards the player has seen, one bit each (screens/TipCard.h).
  static constexpr const char* TIPS_SEEN = "tips_seen";

  // "level_" followed by the index in decimal, no leading zeros.
  static std::string LevelKey(int index) { return LEVEL_KEY + std::to_string(index); }
};

