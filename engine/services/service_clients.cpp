/*
 * Builds the local service clients, each on the first call of its accessor, and returns the same
 * object afterwards. Settings, the project file and the ad options are read at that moment, so
 * later changes to them do not reach a client already made. The clients share the engine's clock,
 * and remote configuration and ads also share its main thread queue. A bad setting is logged and
 * replaced by a default.
 */
#include "engine/services/service_clients.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/data_path.h"
#include "engine/platform/headless.h"
#include "engine/platform/settings.h"
#include "engine/services/ad_panels.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_attribution.h"
#include "engine/services/local_remote_config.h"
#include "engine/services/main_thread.h"
#include "engine/services/simulated_ad_mediation.h"
#include "engine/services/utc_clock.h"

namespace ink::services {

namespace {
// The returned function holds a bare pointer to the clock service, so it must not be called after
// that service has ended.
std::function<UtcTime()> ClockOf(Engine& engine) {
  UtcClock* clock = &engine.Service<UtcClock>();
  return [clock] { return clock->Now(); };
}

// Empty text gives the fallback without a warning. Otherwise the whole text must be a number from
// 0 to 3600: "0.5" is taken, while "5s" is refused because stod uses one of its two characters.
// Text that stod throws on ends in the same warning.
double SettingSeconds(const std::string& key, double fallback) {
  const std::string text = Platform::Settings::Get(key, "");
  if (text.empty()) return fallback;
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    if (used == text.size() && std::isfinite(v) && v >= 0 && v <= 3600) return v;
  } catch (const std::exception&) {
  }
  Log::Warning("setting " + key + " = \"" + text + "\" is not a number of seconds; using " + std::to_string(fallback));
  return fallback;
}
}  // namespace

// The queue and the clock are made first so that they outlive the clients holding on
// to them (the engine ends its services newest first).
ServiceClients::ServiceClients(Engine& engine) : engine_(engine) {
  engine_.Service<MainThreadQueue>();
  engine_.Service<UtcClock>();
}

ServiceClients::~ServiceClients() = default;

AnalyticsClient& ServiceClients::analytics() {
  if (!analytics_) {
    DependencyStatus answer = DependencyStatus::Available;
    const std::string text = Platform::Settings::Get("analytics_dependency_status", "Available");
    // A failed parse leaves `answer` untouched, so it is still Available.
    if (!ParseDependencyStatus(text, answer))
      Log::Warning("setting analytics_dependency_status = \"" + text + "\" is no dependency status; answering Available");
    analytics_ = std::make_unique<LocalAnalytics>(Platform::DataPath(), answer, ClockOf(engine_));
  }
  return *analytics_;
}

namespace {
// The project names the remote values it ships: project.json's "remoteConfigValues", a
// file under the assets folder.
std::string ShippedRemoteValues() {
  const Json& project = Resources::ProjectSettings();
  const auto it = project.find("remoteConfigValues");
  if (it == project.end()) return "";
  // An absent key passes silently above; a value that is not a string, or is empty, is logged.
  if (!it->is_string() || it->get<std::string>().empty()) {
    Log::Warning("project.json: \"remoteConfigValues\" must name a file under the assets folder");
    return "";
  }
  return Resources::AssetsRoot() + "/" + it->get<std::string>();
}
}  // namespace

RemoteConfigClient& ServiceClients::remoteConfig() {
  if (!remoteConfig_)
    remoteConfig_ = std::make_unique<LocalRemoteConfig>(Platform::DataPath(), engine_.Service<MainThreadQueue>(),
                                                        ClockOf(engine_), SettingSeconds("remote_config_fetch_delay", 0.5),
                                                        ShippedRemoteValues());
  return *remoteConfig_;
}

AttributionClient& ServiceClients::attribution() {
  if (!attribution_) attribution_ = std::make_unique<LocalAttribution>(Platform::DataPath(), ClockOf(engine_));
  return *attribution_;
}

AdMediationClient& ServiceClients::adMediation() {
  if (!adMediation_) {
    AdSimulationSettings settings = LoadAdSimulationSettings(Platform::DataPath());
    // Asked as each ad opens: the window may come up after the service is made.
    auto playerViews = [viewer = settings.viewer] {
      // Player is true even in a headless run, Script is false even in a window, and Auto asks
      // IsHeadless on each call. `viewer` is captured by value because `settings` is local to this
      // block.
      return viewer == AdViewer::Player || (viewer == AdViewer::Auto && !Platform::IsHeadless());
    };
    adMediation_ = std::make_unique<SimulatedAdMediation>(settings, engine_.Service<MainThreadQueue>(), playerViews,
                                                          std::make_unique<AdPanels>());
  }
  return *adMediation_;
}

}  // namespace ink::services
