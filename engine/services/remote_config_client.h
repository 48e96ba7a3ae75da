// The remote-configuration client: defaults, fetch, activate, typed reads and the info
// of the last fetch. Every continuation runs on the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/component_type.h"
#include "engine/services/utc_clock.h"

namespace ink::services {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // Pending until a fetch has ended
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  UtcTime throttledEndTime{};  // fetching is refused until then
  UtcTime fetchTime{};         // last successful fetch
};

class RemoteConfigClient {
 public:
  virtual ~RemoteConfigClient() = default;

  // Values answered for keys the active configuration lacks. `done` may be empty.
  virtual void SetDefaultsAsync(const std::map<std::string, Json>& defaults, std::function<void()> done) = 0;
  // Asks for fresh values; a cache younger than `cacheExpiration` is served instead
  // (zero: always ask). `done` runs on the main thread once the fetch has ended, how
  // it ended is in Info().
  virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) = 0;
  // Makes the fetched values the active ones; `done` (main thread) gets whether
  // anything changed.
  virtual void ActivateAsync(std::function<void(bool)> done) = 0;
  virtual ConfigInfo Info() const = 0;

  // The active value (or default) of `key`: 0 and false for a missing key or a value
  // of another type.
  virtual std::int64_t GetLong(const std::string& key) const = 0;
  virtual bool GetBool(const std::string& key) const = 0;
};

}  // namespace ink::services
