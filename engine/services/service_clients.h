// The clients of the outside services for the current engine. Each is made on first
// use as its local back end, with its files in the platform's data folder; a test or a
// real integration installs another behind the same interface first.
//
// Settings read (settings.json in the data folder, or the environment):
//   analytics_dependency_status   what the dependency check answers (default Available)
//   remote_config_fetch_delay     seconds of engine time a fetch takes (default 0.5)
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/services/ad_mediation_client.h"
#include "engine/services/analytics_client.h"
#include "engine/services/attribution_client.h"
#include "engine/services/remote_config_client.h"

namespace ink::services {

class ServiceClients final : public EngineService {
 public:
  explicit ServiceClients(Engine& engine);
  ~ServiceClients() override;
  static ServiceClients& Current() { return Engine::Current().Service<ServiceClients>(); }

  AnalyticsClient& analytics();
  RemoteConfigClient& remoteConfig();
  AttributionClient& attribution();
  AdMediationClient& adMediation();

  void Install(std::unique_ptr<AnalyticsClient> client) { analytics_ = std::move(client); }
  void Install(std::unique_ptr<RemoteConfigClient> client) { remoteConfig_ = std::move(client); }
  void Install(std::unique_ptr<AttributionClient> client) { attribution_ = std::move(client); }
  void Install(std::unique_ptr<AdMediationClient> client) { adMediation_ = std::move(client); }

 private:
  Engine& engine_;
  std::unique_ptr<AnalyticsClient> analytics_;
  std::unique_ptr<RemoteConfigClient> remoteConfig_;
  std::unique_ptr<AttributionClient> attribution_;
  std::unique_ptr<AdMediationClient> adMediation_;
};

inline AnalyticsClient& Analytics() { return ServiceClients::Current().analytics(); }
inline RemoteConfigClient& RemoteConfig() { return ServiceClients::Current().remoteConfig(); }
inline AttributionClient& Attribution() { return ServiceClients::Current().attribution(); }
inline AdMediationClient& AdMediation() { return ServiceClients::Current().adMediation(); }

}  // namespace ink::services
