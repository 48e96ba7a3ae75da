// How the simulated ad mediation service behaves: read from ads.json in the data
// folder (an object of key to value), then from `--ads KEY=VALUE` options, later ones
// winning. A bad key or value is logged by name and the default is kept.
//
//   key                          default  meaning
//   load_delay                   1        seconds of engine time a load takes
//   fill_rate                    1        share of loads that find an ad, 0..1
//   interstitial_load_failures   0        the first N interstitial loads fail
//   rewarded_load_failures       0        the first N rewarded loads fail
//   banner_load_failures         0        the first N banner loads fail
//   interstitial                 watch    watch | show_fails
//   rewarded                     watch    watch | close_early | show_fails
//   video_seconds                5        the rewarded video's countdown
//   interstitial_seconds         2        how long a scripted viewer looks at an interstitial
//   revenue                      0.0125   revenue of an impression, USD
//   no_revenue_every             4        every Nth impression carries no revenue (0: never)
//   seed                         1        seed of the fill-rate draws
//   viewer                       auto     player (the person clicks) | script (the keys
//                                         above decide) | auto (player in a window)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component_type.h"

namespace ink::services {

enum class InterstitialViewer { Watch, ShowFails };
enum class RewardedViewer { Watch, CloseEarly, ShowFails };
enum class AdViewer { Auto, Player, Script };

struct AdSimulationSettings {
  double loadDelay = 1.0;
  double fillRate = 1.0;
  int interstitialLoadFailures = 0;
  int rewardedLoadFailures = 0;
  int bannerLoadFailures = 0;
  InterstitialViewer interstitial = InterstitialViewer::Watch;
  RewardedViewer rewarded = RewardedViewer::Watch;
  double videoSeconds = 5.0;
  double interstitialSeconds = 2.0;
  double revenue = 0.0125;
  int noRevenueEvery = 4;
  std::uint32_t seed = 1;
  AdViewer viewer = AdViewer::Auto;

  // Applies one key; false (and a warning naming it) for an unknown key or a bad value.
  bool Apply(const std::string& key, const Json& value);
  // Applies every entry of a JSON object.
  void ApplyAll(const Json& object, const std::string& source);
};

// The keys, "load_delay, fill_rate, ...".
std::string AdsOptionKeys();
// Why one `KEY=VALUE` option cannot be used (not KEY=VALUE, an unknown key, a value
// out of its range), or "" when it can.
std::string AdsOptionError(const std::string& option);
// Remembers `--ads KEY=VALUE` options for every simulated service made from now on in
// this process. False when any option was malformed or unknown (each one is logged).
bool ApplyAdsOptions(const std::vector<std::string>& options);
// Forgets the remembered options (tests).
void ClearAdsOptions();

// ads.json of `dataDir` (when present), then the remembered options.
AdSimulationSettings LoadAdSimulationSettings(const std::string& dataDir);

}  // namespace ink::services
