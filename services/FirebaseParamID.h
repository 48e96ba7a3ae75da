// Analytics parameter names offered to callers. No event the game sends today uses them.
#pragma once

// The members are static constexpr, so callers need no object. FirebaseManager::LogEvent with a
// text value can take one as its `message`, which it sends as the parameter name; the int version
// sends the fixed name "event" instead.
struct FirebaseParamID {
  static constexpr const char* CURRENT_LEVEL = "current_level";
  static constexpr const char* LOSE_COUNT = "lose_count";
  static constexpr const char* TRY_COUNT = "try_count";
  static constexpr const char* RUN_TIME = "run_time";
  static constexpr const char* RESULT = "result";
  static constexpr const char* AD_LOCATION = "ad_location";
  static constexpr const char* AD_TYPE = "ad_type";
  static constexpr const char* AD_RESULT = "ad_result";
  static constexpr const char* LOADING_TIME = "loading_time";
  static constexpr const char* LOADING_STATUS = "loading_status";
  static constexpr const char* STEP = "step";
  static constexpr const char* STEP_TIME = "step_time";
  static constexpr const char* TUTORIAL_TIME = "tutorial_time";
};
