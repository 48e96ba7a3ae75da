// The local analytics back end: each event is one line of analytics.jsonl,
// {"time": "<UTC>", "name": ..., "params": {...}}, parameters kept as typed (integer,
// double or text). The dependency check answers what it was told to (Available unless
// the "analytics_dependency_status" setting says otherwise), from a worker thread, before
// the call returns.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/analytics_client.h"
#include "engine/services/data_files.h"
#include "engine/services/utc_clock.h"

namespace ink::services {

class LocalAnalytics final : public AnalyticsClient {
 public:
  LocalAnalytics(const std::string& dataDir, DependencyStatus dependencyAnswer,
                 std::function<UtcTime()> now);

  using AnalyticsClient::LogEvent;
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  std::string DefaultInstance() override { return "[DEFAULT]"; }
  void SetSessionTimeoutDuration(std::chrono::seconds timeout) override { sessionTimeout_ = timeout; }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  std::chrono::seconds sessionTimeout() const { return sessionTimeout_; }

 private:
  JsonLinesFile file_;
  DependencyStatus dependencyAnswer_;
  std::function<UtcTime()> now_;
  std::chrono::seconds sessionTimeout_{std::chrono::minutes(30)};
};

}  // namespace ink::services
