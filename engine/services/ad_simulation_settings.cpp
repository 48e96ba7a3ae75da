#include "engine/services/ad_simulation_settings.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/services/data_files.h"

namespace ink::services {

namespace {

std::vector<std::pair<std::string, Json>>& RememberedOptions() {
  static std::vector<std::pair<std::string, Json>> options;
  return options;
}

bool ReadNumber(const Json& v, double lo, double hi, double& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = d;
  return true;
}

bool ReadCount(const Json& v, int& out) {
  double d = 0;
  if (!ReadNumber(v, 0, 1e9, d) || std::floor(d) != d) return false;
  out = static_cast<int>(d);
  return true;
}

template <class E>
bool ReadChoice(const Json& v, const std::map<std::string, E>& choices, E& out) {
  if (!v.is_string()) return false;
  auto it = choices.find(v.get<std::string>());
  if (it == choices.end()) return false;
  out = it->second;
  return true;
}

// "3" -> 3, "0.5" -> 0.5, anything else stays text.
Json OptionValue(const std::string& text) {
  try {
    size_t used = 0;
    double d = std::stod(text, &used);
    if (used == text.size()) return std::floor(d) == d && std::fabs(d) < 1e15 ? Json(static_cast<std::int64_t>(d)) : Json(d);
  } catch (const std::exception&) {
  }
  return text;
}

}  // namespace

bool AdSimulationSettings::Apply(const std::string& key, const Json& value) {
  bool ok = false;
  if (key == "load_delay") {
    ok = ReadNumber(value, 0, 3600, loadDelay);
  } else if (key == "fill_rate") {
    ok = ReadNumber(value, 0, 1, fillRate);
  } else if (key == "interstitial_load_failures") {
    ok = ReadCount(value, interstitialLoadFailures);
  } else if (key == "rewarded_load_failures") {
    ok = ReadCount(value, rewardedLoadFailures);
  } else if (key == "banner_load_failures") {
    ok = ReadCount(value, bannerLoadFailures);
  } else if (key == "interstitial") {
    ok = ReadChoice<InterstitialViewer>(
        value, {{"watch", InterstitialViewer::Watch}, {"show_fails", InterstitialViewer::ShowFails}}, interstitial);
  } else if (key == "rewarded") {
    ok = ReadChoice<RewardedViewer>(value,
                                    {{"watch", RewardedViewer::Watch},
                                     {"close_early", RewardedViewer::CloseEarly},
                                     {"show_fails", RewardedViewer::ShowFails}},
                                    rewarded);
  } else if (key == "video_seconds") {
    ok = ReadNumber(value, 0.1, 600, videoSeconds);
  } else if (key == "interstitial_seconds") {
    ok = ReadNumber(value, 0, 600, interstitialSeconds);
  } else if (key == "revenue") {
    ok = ReadNumber(value, 0, 1e6, revenue);
  } else if (key == "no_revenue_every") {
    ok = ReadCount(value, noRevenueEvery);
  } else if (key == "seed") {
    int s = 0;
    ok = ReadCount(value, s);
    if (ok) seed = static_cast<std::uint32_t>(s);
  } else if (key == "viewer") {
    ok = ReadChoice<AdViewer>(value, {{"auto", AdViewer::Auto}, {"player", AdViewer::Player}, {"script", AdViewer::Script}},
                              viewer);
  } else {
    Log::Warning("ads: unknown setting \"" + key + "\" ignored");
    return false;
  }
  if (!ok) Log::Warning("ads: bad value " + value.dump() + " for \"" + key + "\"; keeping the default");
  return ok;
}

void AdSimulationSettings::ApplyAll(const Json& object, const std::string& source) {
  if (!object.is_object()) {
    Log::Warning(source + " must hold a JSON object of key to value; using the default ad behaviour");
    return;
  }
  for (const auto& [key, value] : object.items()) Apply(key, value);
}

bool ApplyAdsOptions(const std::vector<std::string>& options) {
  bool allGood = true;
  AdSimulationSettings probe;
  for (const auto& option : options) {
    auto eq = option.find('=');
    if (eq == std::string::npos || eq == 0) {
      Log::Warning("ads: option \"" + option + "\" is not KEY=VALUE; ignored");
      allGood = false;
      continue;
    }
    std::string key = option.substr(0, eq);
    Json value = OptionValue(option.substr(eq + 1));
    if (!probe.Apply(key, value)) {
      allGood = false;
      continue;
    }
    RememberedOptions().emplace_back(std::move(key), std::move(value));
  }
  return allGood;
}

void ClearAdsOptions() { RememberedOptions().clear(); }

AdSimulationSettings LoadAdSimulationSettings(const std::string& dataDir) {
  AdSimulationSettings s;
  const std::string path = DataFile(dataDir, "ads.json");
  JsonFileRead file = ReadJsonFile(path);
  if (file.status == JsonFileRead::Status::Ok)
    s.ApplyAll(file.value, path);
  else if (file.status == JsonFileRead::Status::Malformed)
    Log::Warning(path + " is not valid JSON (" + file.error + "); using the default ad behaviour");
  for (const auto& [key, value] : RememberedOptions()) s.Apply(key, value);
  return s;
}

}  // namespace ink::services
