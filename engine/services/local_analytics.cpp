#include "engine/services/local_analytics.h"

#include <array>
#include <thread>

#include "engine/platform/worker_threads.h"

namespace ink::services {

namespace {
constexpr std::array<const char*, 8> kStatusNames = {
    "Available",          "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther"};
}

std::string DependencyStatusName(DependencyStatus status) {
  auto i = static_cast<size_t>(status);
  return i < kStatusNames.size() ? kStatusNames[i] : std::to_string(i);
}

bool ParseDependencyStatus(const std::string& text, DependencyStatus& out) {
  for (size_t i = 0; i < kStatusNames.size(); ++i)
    if (text == kStatusNames[i] || text == std::to_string(i)) {
      out = static_cast<DependencyStatus>(i);
      return true;
    }
  return false;
}

LocalAnalytics::LocalAnalytics(const std::string& dataDir, DependencyStatus dependencyAnswer,
                               std::function<UtcTime()> now)
    : file_(DataFile(dataDir, "analytics.jsonl")), dependencyAnswer_(dependencyAnswer), now_(std::move(now)) {}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  // The answer is known at once, yet it still comes from a worker thread as a real
  // service's would. The call waits for it, so whatever the continuation posts to the
  // main thread lands on the same frame in every run: headless runs stay repeatable.
  DependencyStatus answer = dependencyAnswer_;
  if (!Platform::kWorkerThreads) {
    if (continuation) continuation(answer);
    return;
  }
  std::thread worker([answer, &continuation] {
    if (continuation) continuation(answer);
  });
  worker.join();
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  OrderedJson params = OrderedJson::object();
  for (const auto& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  OrderedJson record = OrderedJson::object();
  record["time"] = IsoUtc(now_());
  record["name"] = name;
  record["params"] = std::move(params);
  file_.Append(record);
}

}  // namespace ink::services
