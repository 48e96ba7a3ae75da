/*
 * Brings analytics up in steps: Start runs an asynchronous dependency check, its answer is posted
 * to the main thread, and InitFirebase then begins a fetch. When that ends, FetchComplete asks for
 * activation and copies the values active at that moment into ink::Prefs. IronSourceAdsManager
 * calls the copy methods again before its own reads, so a value activated later still reaches it.
 * The level events go straight to analytics and do not look at initialised_.
 */
#include "services/FirebaseManager.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/core/reflect.h"
#include "vocabulary/ClaimInstance.h"
#include "engine/core/log.h"
#include "engine/services/main_thread.h"
#include "engine/services/service_clients.h"
#include "engine/store/prefs.h"
#include "services/DataRemoteFirebase.h"

using ink::services::LastFetchStatus;
using ink::services::FetchFailureReason;

INK_REGISTER(FirebaseManager)
void FirebaseManager::Reflect(ink::TypeBuilder<FirebaseManager>&) {}

ink::Ref<FirebaseManager> FirebaseManager::Instance;

void FirebaseManager::Awake() { ClaimInstance(Instance, this); }

void FirebaseManager::Start() {
  // The check ends on a worker thread; what follows touches state the main thread
  // uses, so the continuation is posted to the main-thread queue.
  auto inbox = ink::services::MainThreadQueue::Current().Inbox();
  // Held as a Ref because the component can be gone when the check answers; the posted half tests
  // get() before it touches a member.
  ink::Ref<FirebaseManager> self(this);
  ink::services::Analytics().CheckAndFixDependenciesAsync([inbox, self](ink::services::DependencyStatus status) {
    inbox->Post([self, status] {
      FirebaseManager* manager = self.get();
      if (!manager) return;
      if (status != ink::services::DependencyStatus::Available) {
        ink::Log::Error("Could not resolve all Firebase dependencies: " +
                        ink::services::DependencyStatusName(status));
        // Leaves initialised_ false and starts no fetch.
        return;
      }
      manager->appName_ = ink::services::Analytics().DefaultInstance();
      manager->InitFirebase();
    });
  });
}

void FirebaseManager::InitFirebase() {
  ink::services::RemoteConfig().SetDefaultsAsync({{"draw_theme", 1}}, nullptr);
  ink::services::Analytics().SetSessionTimeoutDuration(std::chrono::minutes(30));
  // Set before the fetch ends: it tells that the service is up, not that remote values have
  // arrived.
  initialised_ = true;
  FetchDataAsync();
}

void FirebaseManager::FetchRemoteData() { FetchDataAsync(); }

void FirebaseManager::FetchDataAsync() {
  ink::Log::Info("Retching data...");
  ink::Ref<FirebaseManager> self(this);
  // The completion carries no result, so FetchComplete asks Info() how the fetch went.
  ink::services::RemoteConfig().FetchAsync(std::chrono::seconds(0), [self] {
    if (FirebaseManager* manager = self.get()) manager->FetchComplete();
  });
}

void FirebaseManager::FetchComplete() {
  auto& config = ink::services::RemoteConfig();
  const ink::services::ConfigInfo info = config.Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success: {
      const std::string fetchTime = ink::services::UtcText(info.fetchTime);
      // The text is captured by value, since this method has returned by the time the activation
      // ends.
      config.ActivateAsync([fetchTime](bool) {
        ink::Log::Info("Remote data loaded and ready (last fetch time " + fetchTime + ").");
      });
      break;
    }
    // Other failure reasons get no log line. Whatever the status, the copy after the switch still
    // runs.
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        ink::Log::Info("Fetch throttled until " + ink::services::UtcText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == FetchFailureReason::Error)
        ink::Log::Info("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending:
      ink::Log::Info("Latest Fetch call still pending.");
      break;
  }
  // Copies what is active now: the activation asked for above lands on a later frame.
  FetchDataConfig();
}

void FirebaseManager::FetchDataConfig() {
  auto& config = ink::services::RemoteConfig();
  // A remote value that does not fit 32 bits leaves the stored interval as it was
  // instead of aborting the copy.
  const std::int64_t interval = config.GetLong(DataRemoteFirebase::Ads_Time_Btw_Interval);
  // Compared in 64 bits, before the cast could change the value: 2147483647 is stored, 2147483648
  // only logged.
  if (interval >= std::numeric_limits<std::int32_t>::min() && interval <= std::numeric_limits<std::int32_t>::max())
    ink::Prefs::SetInt(DataRemoteFirebase::Ads_Time_Btw_Interval, static_cast<int>(interval));
  else
    ink::Log::Warning(std::string("remote ") + DataRemoteFirebase::Ads_Time_Btw_Interval + " = " +
                      std::to_string(interval) + " does not fit 32 bits; the stored interval is kept");
  // Written even when the interval was refused, and as 0 or 1, the two values ReadSwitch acts on.
  ink::Prefs::SetInt(DataRemoteFirebase::Ads_Resume, config.GetBool(DataRemoteFirebase::Ads_Resume) ? 1 : 0);
}

// Not part of FetchComplete: IronSourceAdsManager calls it from its Start.
void FirebaseManager::FetchDataOfInternetChecking() {
  const bool on = ink::services::RemoteConfig().GetBool(DataRemoteFirebase::Internet_Check);
  ink::Prefs::SetInt(DataRemoteFirebase::Internet_Check, on ? 1 : 0);
}

// `message` goes to the log only; the event itself carries just "event" = value.
void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, int value) {
  ink::Log::Info("-------------" + parameter + "---" + message + "---" + std::to_string(value));
  ink::services::Analytics().LogEvent(parameter, "event", static_cast<std::int64_t>(value));
}

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, const std::string& value) {
  ink::services::Analytics().LogEvent(parameter, message, value);
}

// Level 4 sends "start_level_004" with "event" = 0; the int argument picks the first LogEvent
// overload.
void FirebaseManager::FirebaseStartLevelEvent(int level) {
  LogEvent("start_level_" + GetLevelString(level), "Start Level", 0);
}

void FirebaseManager::FirebaseWinLevelEvent(int level) {
  LogEvent("win_level_" + GetLevelString(level), "Win Level", 0);
}

// Padding gives indices 0 to 999 names of equal length, so they sort in level order: 9 gives
// "009", 10 gives "010".
std::string FirebaseManager::GetLevelString(int index) {
  if (index <= 9) return "00" + std::to_string(index);
  if (index <= 99) return "0" + std::to_string(index);
  return std::to_string(index);
}
