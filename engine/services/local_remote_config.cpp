/*
 * Plays a remote-configuration service from local files. Values move through three stages:
 * EndFetch merges the shipped values and remote_config.json into `fetched_`, ActivateAsync copies
 * that to `active_` and saves it, and the getters read `active_` before `defaults_`. A fetch alone
 * therefore changes no value the game reads. Continuations go through the main thread queue, so
 * none runs inside the call that took it.
 */
#include "engine/services/local_remote_config.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/data_files.h"

namespace ink::services {

LocalRemoteConfig::LocalRemoteConfig(const std::string& dataDir, MainThreadQueue& queue,
                                     std::function<UtcTime()> now, double fetchDelaySeconds,
                                     const std::string& servedValuesPath)
    : sourcePath_(DataFile(dataDir, "remote_config.json")),
      activePath_(DataFile(dataDir, "remote_config_active.json")),
      queue_(queue),
      now_(std::move(now)),
      fetchDelaySeconds_(fetchDelaySeconds) {
  // On failure `served_` stays null, which the later is_object() tests take as having no shipped
  // values.
  if (!servedValuesPath.empty()) {
    JsonFileRead shipped = ReadJsonFile(servedValuesPath);
    if (shipped.status == JsonFileRead::Status::Ok && shipped.value.is_object())
      served_ = std::move(shipped.value);
    else
      Log::Warning(servedValuesPath + " is not a readable JSON object; no remote values are served from it");
  }
  JsonFileRead kept = ReadJsonFile(activePath_);
  if (kept.status == JsonFileRead::Status::Ok && kept.value.is_object()) {
    // Values activated earlier win over the shipped ones, so a changed shipped file shows only
    // after a fetch and an activation.
    active_ = std::move(kept.value);
    return;
  }
  if (kept.status != JsonFileRead::Status::Missing)
    Log::Warning(activePath_ + " " + (kept.error.empty() ? "is not a JSON object" : kept.error) + "; starting from " +
                 (served_.is_object() ? "the shipped values" : "no activated values"));
  // Nothing kept (a first start, or a broken file): the product's own values hold until
  // a fetch is activated, so a slow or failed first fetch does not leave every value 0.
  if (served_.is_object()) active_ = served_;
}

void LocalRemoteConfig::Later(std::function<void()> fn, double delaySeconds) {
  // The queue holds `alive_` weakly and skips the work once this client is gone. The lambdas
  // passed here capture a bare `this` and depend on that; `done` is then not called either.
  queue_.PostWhileAlive(alive_, std::move(fn), delaySeconds);
}

void LocalRemoteConfig::SetDefaultsAsync(const std::map<std::string, Json>& defaults,
                                         std::function<void()> done) {
  // Merges into the earlier defaults: a repeated key is replaced, the others stay. The values can
  // be read at once, only `done` waits for a later frame.
  for (const auto& [key, value] : defaults) defaults_[key] = value;
  if (done) Later(std::move(done), 0);
}

void LocalRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) {
  const UtcTime now = now_();
  // A default fetchTime means no fetch has succeeded yet, so there is no cache to serve. This test
  // precedes the throttle, so a fresh cache is served even when the quota is used up, and uses
  // none of it.
  const bool cacheFresh = cacheExpiration.count() > 0 && info_.fetchTime != UtcTime{} &&
                          now - info_.fetchTime < cacheExpiration;
  if (cacheFresh) {
    Later([this, done = std::move(done)] {
      info_.lastFetchStatus = LastFetchStatus::Success;
      if (done) done();
    }, fetchDelaySeconds_);
    return;
  }

  while (!fetchTimes_.empty() && now - fetchTimes_.front() >= kThrottleWindow) fetchTimes_.pop_front();
  if (static_cast<int>(fetchTimes_.size()) >= kFetchesPerWindow) {
    // With fetches at minutes 0, 10, 20, 30 and 40, one at minute 50 is refused with an end time
    // of minute 60. At minute 60 the oldest entry is dropped and a fetch goes through again.
    const UtcTime until = fetchTimes_.front() + kThrottleWindow;
    Later([this, until, done = std::move(done)] {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      info_.throttledEndTime = until;
      if (done) done();
    }, 0);
    return;
  }

  // Counted before the outcome is known, so fetches that fail use up the quota too.
  fetchTimes_.push_back(now);
  info_.lastFetchStatus = LastFetchStatus::Pending;
  Later([this, done = std::move(done)] {
    EndFetch();
    if (done) done();
  }, fetchDelaySeconds_);
}

void LocalRemoteConfig::EndFetch() {
  JsonFileRead source = ReadJsonFile(sourcePath_);
  // With shipped values a missing file counts as an empty object, and the fetch succeeds with the
  // shipped values alone.
  if (source.status == JsonFileRead::Status::Missing && served_.is_object()) {
    source.status = JsonFileRead::Status::Ok;
    source.value = Json::object();
  }
  if (source.status == JsonFileRead::Status::Ok && source.value.is_object()) {
    fetched_ = served_.is_object() ? served_ : Json::object();
    // Replaces whole top-level keys: {"a":1,"b":2} updated with {"b":3} gives {"a":1,"b":3}. A
    // nested object is replaced, not merged.
    fetched_.update(source.value);
    fetchedNotActivated_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = now_();
    return;
  }
  if (source.status == JsonFileRead::Status::Malformed)
    Log::Warning(sourcePath_ + " " + source.error);
  else if (source.status == JsonFileRead::Status::Ok)
    Log::Warning(sourcePath_ + " must hold a JSON object of key to value");
  // `fetched_` and fetchTime are left alone, so an earlier successful fetch can still be activated
  // and its cache age still counts.
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = FetchFailureReason::Error;
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
  Later([this, done = std::move(done)] {
    // True when a fetch succeeded since the last activation, even if its values equal the active
    // ones.
    const bool changed = fetchedNotActivated_;
    if (changed) {
      // Most starts activate what the last one kept: the file is only rewritten for news.
      const bool news = active_ != fetched_;
      active_ = fetched_;
      fetchedNotActivated_ = false;
      if (news && !WriteJsonFile(activePath_, active_))
        Log::Warning("cannot keep the activated remote values in " + activePath_);
    }
    if (done) done(changed);
  }, 0);
}

const Json* LocalRemoteConfig::Find(const std::string& key) const {
  // An active value hides the default even when its type is wrong: an active "5" makes GetLong
  // answer 0 whatever the default is. The pointer leads into the member objects, so use it before
  // they change.
  if (auto it = active_.find(key); it != active_.end()) return &*it;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &*it;
  return nullptr;
}

std::int64_t LocalRemoteConfig::GetLong(const std::string& key) const {
  const Json* v = Find(key);
  if (!v || !v->is_number_integer()) return 0;
  // Above the int64 maximum the conversion would wrap: 9223372036854775808 reads as 0, not as a
  // negative number.
  if (v->is_number_unsigned() &&
      v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return 0;
  return v->get<std::int64_t>();
}

bool LocalRemoteConfig::GetBool(const std::string& key) const {
  const Json* v = Find(key);
  return v && v->is_boolean() && v->get<bool>();
}

}  // namespace ink::services
