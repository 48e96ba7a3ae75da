// The local remote-configuration back end. A fetch reads remote_config.json in the
// data folder (a JSON object of key to value) after a delay of engine time; activated
// values are kept in remote_config_active.json there and are the active ones from the
// next start, as a real client's cache keeps them.
//
// The product's own values may ship as a file the back end is pointed at (a JSON object
// like remote_config.json): a fetch serves them, with remote_config.json's keys over
// them, and until the first activation kept in the data folder they are the active
// ones, as an app's bundled snapshot of its remote values. A key in none of them reads
// as 0 / false.
//
// Fetch outcomes: a missing file fails with Error unless shipped values are served; malformed JSON (or anything but an
// object) fails with Error and one log line naming the file; more than five fetches
// within 60 minutes fail with Throttled until the oldest of them is an hour old.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/main_thread.h"
#include "engine/services/remote_config_client.h"

namespace ink::services {

class LocalRemoteConfig final : public RemoteConfigClient {
 public:
  static constexpr int kFetchesPerWindow = 5;
  static constexpr std::chrono::minutes kThrottleWindow{60};

  // `fetchDelaySeconds` of engine time pass between a fetch and its end;
  // `servedValuesPath` names the shipped values (none when empty).
  LocalRemoteConfig(const std::string& dataDir, MainThreadQueue& queue, std::function<UtcTime()> now,
                    double fetchDelaySeconds, const std::string& servedValuesPath = "");

  void SetDefaultsAsync(const std::map<std::string, Json>& defaults, std::function<void()> done) override;
  void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) override;
  void ActivateAsync(std::function<void(bool)> done) override;
  ConfigInfo Info() const override { return info_; }
  std::int64_t GetLong(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;

 private:
  // The active value of `key`, else its default, else null.
  const Json* Find(const std::string& key) const;
  void EndFetch();
  // Runs `fn` on a later frame unless this client is gone by then.
  void Later(std::function<void()> fn, double delaySeconds);

  std::string sourcePath_;
  std::string activePath_;
  MainThreadQueue& queue_;
  std::function<UtcTime()> now_;
  double fetchDelaySeconds_;
  Json served_;  // the shipped values, or null without them
  Json defaults_ = Json::object();
  Json fetched_ = Json::object();
  Json active_ = Json::object();
  bool fetchedNotActivated_ = false;
  ConfigInfo info_;
  std::deque<UtcTime> fetchTimes_;  // fetches that reached the source, within the window
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ink::services
