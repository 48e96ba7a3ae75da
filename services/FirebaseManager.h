// Starts the analytics service and its remote configuration, fetches the remote values
// and copies the ones that drive ad pacing into the persistent store; sends the
// per-level analytics events.
//
// What odd remote values become in the store: a missing key, text where a number or a
// boolean belongs, a fraction, or an unreadable remote_config.json all read as 0 and
// false, so "Ads_Interval", "Ads_Resume" and "Internet_Check" are stored as 0; an
// "Ads_Interval" outside 32 bits is logged and leaves the stored interval as it was
// (25 on read-back while nothing was ever stored).
#pragma once

#include <string>

#include "engine/core/component_type.h"

class FirebaseManager : public ink::Component {
  INK_COMPONENT(FirebaseManager)

 public:
  static ink::Ref<FirebaseManager> Instance;

  // Starts a new fetch (nothing in the game calls it; the first fetch comes from start-up).
  void FetchRemoteData();
  // Asks for the remote values; FetchComplete runs on the main thread when it ends.
  void FetchDataAsync();
  // Copies the active "Ads_Interval" and "Ads_Resume" into the store.
  void FetchDataConfig();
  // Copies the active "Internet_Check" into the store.
  void FetchDataOfInternetChecking();

  // Logs "-------------<parameter>---<message>---<value>" and sends the event
  // `parameter` with "event" = value.
  void LogEvent(const std::string& parameter, const std::string& message, int value);
  // Sends the event `parameter` with the text parameter `message` = value.
  void LogEvent(const std::string& parameter, const std::string& message, const std::string& value);

  // 0-based level index: "start_level_000" and "win_level_000" for the first level.
  void FirebaseStartLevelEvent(int level);
  void FirebaseWinLevelEvent(int level);
  // 0..9 -> "00N", 10..99 -> "0NN", 100 and up as they are.
  static std::string GetLevelString(int index);

  // True once the dependency check has succeeded and InitFirebase has run.
  bool IsInitialised() const { return initialised_; }

  void Awake() override;
  void Start() override;

 private:
  void InitFirebase();
  void FetchComplete();

  std::string appName_;  // name of the analytics application object, once the check succeeds
  bool initialised_ = false;
};
