// The attribution client: install identifier, named events and ad revenue records.
#pragma once

#include <map>
#include <string>

namespace ink::services {

// The attribution service's numbering of mediation networks.
enum class MediationNetwork { GoogleAdMob = 1, IronSource = 2, ApplovinMax = 3, Fyber = 4, Appodeal = 5 };

class AttributionClient {
 public:
  virtual ~AttributionClient() = default;
  virtual void SetHost(const std::string& hostPrefix, const std::string& hostName) = 0;
  virtual void SetIsDebug(bool debug) = 0;
  // The identifier of this install, made once and kept.
  virtual std::string GetAttributionId() = 0;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  virtual void LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                            double revenue, const std::string& currency,
                            const std::map<std::string, std::string>& additionalParameters) = 0;
};

}  // namespace ink::services
