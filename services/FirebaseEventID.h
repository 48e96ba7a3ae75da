// Analytics event names offered to callers. No event the game sends today uses them.
#pragma once

struct FirebaseEventID {
  static constexpr const char* GAME_START = "game_start";
  static constexpr const char* GAME_END = "game_end";
  static constexpr const char* AD_START = "ad_start";
  static constexpr const char* AD_CLOSE = "ad_close";
  static constexpr const char* FIRST_LOADING = "first_loading";
  static constexpr const char* TUTORIAL_START = "tutorial_start";
  static constexpr const char* TUTORIAL_END = "tutorial_end";
};
