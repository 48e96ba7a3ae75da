// The analytics client the game talks to. A real service can stand behind the same
// interface; the local one writes analytics.jsonl in the data folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace ink::services {

// 0 is the only good answer; the rest name what is missing.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};
std::string DependencyStatusName(DependencyStatus status);
// Accepts a name ("UnavailableMissing") or its number; false for anything else.
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  // Checks (and where it can, fixes) what the service needs. Runs on a worker thread;
  // `continuation` runs on that worker thread too, so anything that touches the game's
  // state must be posted to the main thread from there.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  // Name of the default application object.
  virtual std::string DefaultInstance() = 0;
  virtual void SetSessionTimeoutDuration(std::chrono::seconds timeout) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
    LogEvent(name, {{parameter, value}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    LogEvent(name, {{parameter, value}});
  }
};

}  // namespace ink::services
