// Settings kept outside the code: <data folder>/settings.json (one JSON object of
// texts, numbers or booleans) over the environment, where key "ads_app_key" is read
// from INKSHIELD_ADS_APP_KEY. The file wins where both give a value. Secrets (the ad
// app key) live only here; log them through MaskSecret.
#pragma once

#include <string>

namespace ink::Platform {

namespace Settings {

inline constexpr const char* kAdsAppKey = "ads_app_key";
inline constexpr const char* kAttributionHost = "attribution_host";

// The value of `key`, or `fallback` when neither the file nor the environment has it.
std::string Get(const std::string& key, const std::string& fallback = "");
bool Has(const std::string& key);
// Reads settings.json again (done by itself when the data folder changes).
void Reload();
// "ads_app_key" -> "INKSHIELD_ADS_APP_KEY".
std::string EnvironmentName(const std::string& key);

}  // namespace Settings

// The first 4 characters then "..." (all of a shorter text is hidden as "...").
std::string MaskSecret(const std::string& secret);

}  // namespace ink::Platform
