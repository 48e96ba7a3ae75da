/*
 * Answers the frozen time when there is one, else the system time, and formats times as UTC text.
 */
#include "engine/services/utc_clock.h"

#include <cstdio>
#include <ctime>

namespace ink::services {

UtcTime UtcClock::Now() const { return frozen_ ? *frozen_ : std::chrono::system_clock::now(); }

void UtcClock::Advance(std::chrono::seconds s) { frozen_ = Now() + s; }

namespace {
// The pattern must take six ints, year to second. The offsets are needed because tm counts years
// from 1900 and months from 0.
std::string Format(UtcTime t, const char* pattern) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, pattern, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                tm.tm_sec);
  return buf;
}
}  // namespace

std::string IsoUtc(UtcTime t) { return Format(t, "%04d-%02d-%02dT%02d:%02d:%02dZ"); }
std::string UtcText(UtcTime t) { return Format(t, "%04d-%02d-%02d %02d:%02d:%02d"); }

}  // namespace ink::services
