/*
 * Builds the simulated ads' settings from defaults, then ads.json, then KEY=VALUE options, each
 * layer overriding the one before. One table, SettingKeys, says which keys exist, what they accept
 * and how they are read; file entries and options alike are checked against it through
 * ApplyOrExplain. ApplyAdsOptions keeps the accepted options in a process-wide list that
 * LoadAdSimulationSettings replays, so it must run before the load it is meant to affect.
 */
#include "engine/services/ad_simulation_settings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/data_files.h"

namespace ink::services {

namespace {

// Made on first use, so it does not depend on the order in which other files' statics are
// initialised.
std::vector<std::pair<std::string, Json>>& RememberedOptions() {
  static std::vector<std::pair<std::string, Json>> options;
  return options;
}

// Both bounds are allowed, and out is written only on success, so a refused value leaves the
// setting as it was.
bool ReadNumber(const Json& v, double lo, double hi, double& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // NaN compares false with both bounds and would pass the range test, hence the isfinite check.
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = d;
  return true;
}

template <class Count>
bool ReadCount(const Json& v, Count& out) {
  double d = 0;
  // Whole values written as decimals pass: 3.0 is taken, 2.5 is not. The limit of 1e9 fits a
  // 32-bit integer, which keeps the cast below in range.
  if (!ReadNumber(v, 0, 1e9, d) || std::floor(d) != d) return false;
  out = static_cast<Count>(d);
  return true;
}

template <class E>
bool ReadChoice(const Json& v, const std::map<std::string, E>& choices, E& out) {
  if (!v.is_string()) return false;
  // The match is exact, case included: "Watch" is not "watch".
  auto it = choices.find(v.get<std::string>());
  if (it == choices.end()) return false;
  out = it->second;
  return true;
}

// One key: what it accepts, in words for a message, and how it is read.
struct SettingKey {
  const char* key;
  // Completes the message "KEY wants ..., not VALUE", so it has to read well after "wants".
  const char* accepts;
  std::function<bool(AdSimulationSettings&, const Json&)> read;
};

// Captures by value, because the reader lives on in the table after this call returns; the field
// is a member pointer, so one reader serves any settings object.
auto Number(double AdSimulationSettings::*field, double lo, double hi) {
  return [=](AdSimulationSettings& s, const Json& v) { return ReadNumber(v, lo, hi, s.*field); };
}
template <class Count>
auto Counted(Count AdSimulationSettings::*field) {
  return [=](AdSimulationSettings& s, const Json& v) { return ReadCount(v, s.*field); };
}
template <class E>
auto Choice(E AdSimulationSettings::*field, std::map<std::string, E> choices) {
  return [=](AdSimulationSettings& s, const Json& v) { return ReadChoice(v, choices, s.*field); };
}

const std::vector<SettingKey>& SettingKeys() {
  using S = AdSimulationSettings;
  // The limits stand twice, in the words and in the reader, and must be changed together. The
  // order here is the order in which AdsOptionKeys lists the keys.
  static const std::vector<SettingKey> keys = {
      {"load_delay", "a number of seconds from 0 to 3600", Number(&S::loadDelay, 0, 3600)},
      {"fill_rate", "a number from 0 to 1", Number(&S::fillRate, 0, 1)},
      {"interstitial_load_failures", "a whole number from 0 to 1000000000", Counted(&S::interstitialLoadFailures)},
      {"rewarded_load_failures", "a whole number from 0 to 1000000000", Counted(&S::rewardedLoadFailures)},
      {"banner_load_failures", "a whole number from 0 to 1000000000", Counted(&S::bannerLoadFailures)},
      {"interstitial", "watch or show_fails",
       Choice<InterstitialViewer>(&S::interstitial,
                                  {{"watch", InterstitialViewer::Watch}, {"show_fails", InterstitialViewer::ShowFails}})},
      {"rewarded", "watch, close_early or show_fails",
       Choice<RewardedViewer>(&S::rewarded, {{"watch", RewardedViewer::Watch},
                                             {"close_early", RewardedViewer::CloseEarly},
                                             {"show_fails", RewardedViewer::ShowFails}})},
      {"video_seconds", "a number of seconds from 0.1 to 600", Number(&S::videoSeconds, 0.1, 600)},
      {"interstitial_seconds", "a number of seconds from 0 to 600", Number(&S::interstitialSeconds, 0, 600)},
      {"revenue", "a number of US dollars from 0 to 1000000", Number(&S::revenue, 0, 1e6)},
      {"no_revenue_every", "a whole number from 0 to 1000000000", Counted(&S::noRevenueEvery)},
      {"seed", "a whole number from 0 to 1000000000", Counted(&S::seed)},
      {"viewer", "auto, player or script",
       Choice<AdViewer>(&S::viewer, {{"auto", AdViewer::Auto}, {"player", AdViewer::Player}, {"script", AdViewer::Script}})},
  };
  return keys;
}

// The pointer stays valid, since it points into a static table that does not change once built.
const SettingKey* FindKey(const std::string& key) {
  for (const SettingKey& k : SettingKeys())
    if (key == k.key) return &k;
  return nullptr;
}


// Why `key` = `value` cannot be applied to `s`, or "" once it has been.
std::string ApplyOrExplain(AdSimulationSettings& s, const std::string& key, const Json& value) {
  const SettingKey* k = FindKey(key);
  if (!k) return "unknown setting \"" + key + "\" (the settings are " + AdsOptionKeys() + ")";
  if (k->read(s, value)) return "";
  // Text is shown without JSON quotes, other values as JSON: for fill_rate = 2 the message is:
  // "fill_rate" wants a number from 0 to 1, not 2.
  const std::string shown = value.is_string() ? value.get<std::string>() : value.dump();
  return "\"" + key + "\" wants " + k->accepts + ", not " + shown;
}

// "3" -> 3, "0.5" -> 0.5, anything else stays text: plain decimals only, as every other
// number argument ("0x1", " 0.5" and "1e" are text, and so refused by numeric keys).
Json OptionValue(const std::string& text) {
  double d = 0;
  const char* end = text.data() + text.size();
  auto [used, ec] = std::from_chars(text.data(), end, d, std::chars_format::general);
  // Requiring the whole text to be used is what turns "1e" back into text, as from_chars stops
  // after the 1. "inf" does parse, and ReadNumber refuses it later.
  if (ec != std::errc() || used != end || text.empty()) return text;
  // "5" and "5.0" both become the integer 5, so a message shows 5 and not 5.0. Below 1e15 the
  // conversion to a 64-bit integer is exact; larger values stay floating point.
  return std::floor(d) == d && std::fabs(d) < 1e15 ? Json(static_cast<std::int64_t>(d)) : Json(d);
}

}  // namespace

bool AdSimulationSettings::Apply(const std::string& key, const Json& value) {
  const std::string why = ApplyOrExplain(*this, key, value);
  if (!why.empty()) Log::Warning("ads: " + why + "; keeping the default");
  return why.empty();
}

void AdSimulationSettings::ApplyAll(const Json& object, const std::string& source) {
  if (!object.is_object()) {
    Log::Warning(source + " must hold a JSON object of key to value; using the default ad behaviour");
    return;
  }
  // Entries are independent: a refused one is logged by Apply and the rest still take effect.
  for (const auto& [key, value] : object.items()) Apply(key, value);
}

std::string AdsOptionKeys() {
  std::string out;
  for (const SettingKey& k : SettingKeys()) out += (out.empty() ? "" : ", ") + std::string(k.key);
  return out;
}

std::string AdsOptionError(const std::string& option) {
  const auto eq = option.find('=');
  // The first "=" splits, so a value may contain more of them, while "=3" has no key and is
  // refused.
  if (eq == std::string::npos || eq == 0) return "\"" + option + "\" is not KEY=VALUE";
  // The option is tried on a throwaway object, so checking it changes no real settings.
  AdSimulationSettings probe;
  return ApplyOrExplain(probe, option.substr(0, eq), OptionValue(option.substr(eq + 1)));
}

// Good options are kept even when others fail; false only tells that at least one was refused.
bool ApplyAdsOptions(const std::vector<std::string>& options) {
  bool allGood = true;
  for (const auto& option : options) {
    if (const std::string why = AdsOptionError(option); !why.empty()) {
      Log::Warning("ads: " + why + "; ignored");
      allGood = false;
      continue;
    }
    const auto eq = option.find('=');
    // Repeats are kept in order, so after seed=1 and seed=2 the load applies both and ends with 2.
    RememberedOptions().emplace_back(option.substr(0, eq), OptionValue(option.substr(eq + 1)));
  }
  return allGood;
}

// Settings already loaded are separate copies and keep their values.
void ClearAdsOptions() { RememberedOptions().clear(); }

AdSimulationSettings LoadAdSimulationSettings(const std::string& dataDir) {
  AdSimulationSettings s;
  const std::string path = DataFile(dataDir, "ads.json");
  JsonFileRead file = ReadJsonFile(path);
  // A status that is neither Ok nor Malformed leaves the defaults without a message.
  if (file.status == JsonFileRead::Status::Ok)
    s.ApplyAll(file.value, path);
  else if (file.status == JsonFileRead::Status::Malformed)
    Log::Warning(path + " " + file.error + "; using the default ad behaviour");
  // Last, so options win: with fill_rate 0.5 in the file and fill_rate=1 as an option, the result
  // is 1.
  for (const auto& [key, value] : RememberedOptions()) s.Apply(key, value);
  return s;
}

}  // namespace ink::services
