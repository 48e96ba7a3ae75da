// The wall clock the services read (UTC), per engine, so tests can set it, move it on
// or set it back without touching the machine's clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace ink::services {

using UtcTime = std::chrono::system_clock::time_point;

class UtcClock final : public EngineService {
 public:
  explicit UtcClock(Engine&) {}
  static UtcClock& Current() { return Engine::Current().Service<UtcClock>(); }

  UtcTime Now() const;
  // From now on Now() answers `t` until moved on.
  void Freeze(UtcTime t) { frozen_ = t; }
  void Advance(std::chrono::seconds s);  // freezes at the current answer first

 private:
  std::optional<UtcTime> frozen_;
};

// "yyyy-MM-ddTHH:mm:ssZ", to the second, for log files.
std::string IsoUtc(UtcTime t);
// "yyyy-MM-dd HH:mm:ss", to the second, for diagnostic lines.
std::string UtcText(UtcTime t);

}  // namespace ink::services
