/*
 * Writes attribution events and ad revenue as JSON lines and hands out one identifier per install.
 * Both kinds of record start from Record, which stamps the current time, host and debug flag, so
 * SetHost and SetIsDebug affect only what is sent after them. The identifier comes from memory,
 * then from its file, and is made anew when neither has a usable one.
 */
#include "engine/services/local_attribution.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <random>

#include "engine/core/file_access.h"
#include "engine/core/log.h"

namespace ink::services {

namespace {
// "<unix milliseconds>-<16 hex digits>", the shape attribution identifiers usually take.
std::string NewInstallId(UtcTime now) {
  std::random_device rd;
  // The cast comes before the shift because shifting a 32-bit value by 32 is undefined. The first
  // draw fills the high half, the second the low half.
  std::uint64_t r = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  char buf[64];
  // Zero padding keeps the length fixed: 1700000000000 ms and r = 0x2a give
  // "1700000000000-000000000000002a".
  std::snprintf(buf, sizeof buf, "%lld-%016" PRIx64, static_cast<long long>(ms), r);
  return buf;
}

// Accepts 1 to 64 letters, digits and dashes, looser than what NewInstallId makes (30 characters
// for a 13-digit time). The cast is needed because isalnum is undefined for negative char values.
bool PlausibleId(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}
}  // namespace

LocalAttribution::LocalAttribution(const std::string& dataDir, std::function<UtcTime()> now)
    : file_(DataFile(dataDir, "attribution.jsonl")), idPath_(DataFile(dataDir, "attribution_id")), now_(std::move(now)) {}

void LocalAttribution::SetHost(const std::string& hostPrefix, const std::string& hostName) {
  host_ = hostPrefix.empty() ? hostName : hostPrefix + "." + hostName;
}

std::string LocalAttribution::GetAttributionId() {
  if (!id_.empty()) return id_;
  std::string kept, why;
  const FileAccess::ReadResult read = FileAccess::Read(idPath_, kept, why, FileAccess::Links::Refuse);
  // Drops the newline written after the identifier; without one, find gives npos and the whole
  // text stays.
  kept = kept.substr(0, kept.find('\n'));
  if (read == FileAccess::ReadResult::Ok && PlausibleId(kept)) return id_ = kept;
  if (read == FileAccess::ReadResult::Refused && FileAccess::NotAFile(idPath_).empty())  // else moved aside below
    Log::Warning(idPath_ + " " + why + "; making a new install identifier");
  else if (read == FileAccess::ReadResult::Ok)
    Log::Warning(idPath_ + " does not hold an install identifier; making a new one");
  // Set before the write, so a failed write still leaves one identifier for the whole run.
  id_ = NewInstallId(now_());
  if (!FileAccess::Replace(idPath_, id_ + "\n", why))
    Log::Warning("cannot keep the install identifier in " + idPath_ + " (" + why + "); it lasts for this run");
  return id_;
}

OrderedJson LocalAttribution::Record(const char* type) const {
  OrderedJson r = OrderedJson::object();
  r["time"] = IsoUtc(now_());
  r["host"] = host_;
  r["debug"] = debug_;
  r["type"] = type;
  return r;
}

void LocalAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  OrderedJson r = Record("event");
  r["name"] = name;
  r["values"] = values;
  file_.Append(r);
}

void LocalAttribution::LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                                    double revenue, const std::string& currency,
                                    const std::map<std::string, std::string>& additionalParameters) {
  OrderedJson r = Record("ad_revenue");
  r["network"] = monetizationNetwork;
  // Written as the enum's number, ApplovinMax as 3, so renumbering the enum changes what the log
  // means.
  r["mediation_network"] = static_cast<int>(mediationNetwork);
  r["revenue"] = revenue;
  r["currency"] = currency;
  r["additional"] = additionalParameters;
  file_.Append(r);
}

}  // namespace ink::services
