// The local attribution back end: events and ad revenue records appended to
// attribution.jsonl in the data folder, each with the time, the host it would go to and
// the debug flag:
//   {"time", "host", "debug", "type": "event", "name", "values": {...}}
//   {"time", "host", "debug", "type": "ad_revenue", "network", "mediation_network",
//    "revenue", "currency", "additional": {...}}
// The install identifier is made on first use and kept in attribution_id there.
#pragma once

#include <functional>
#include <string>

#include "engine/services/attribution_client.h"
#include "engine/services/data_files.h"
#include "engine/services/utc_clock.h"

namespace ink::services {

class LocalAttribution final : public AttributionClient {
 public:
  LocalAttribution(const std::string& dataDir, std::function<UtcTime()> now);

  void SetHost(const std::string& hostPrefix, const std::string& hostName) override;
  void SetIsDebug(bool debug) override { debug_ = debug; }
  std::string GetAttributionId() override;
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                    const std::string& currency,
                    const std::map<std::string, std::string>& additionalParameters) override;

 private:
  OrderedJson Record(const char* type) const;

  JsonLinesFile file_;
  std::string idPath_;
  std::function<UtcTime()> now_;
  std::string host_;
  bool debug_ = false;
  std::string id_;
};

}  // namespace ink::services
