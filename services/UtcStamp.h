// The text form of the interstitial stamp "Ads_Inter_Time": UTC "yyyy-MM-dd HH:mm:ss"
// (for example "2026-12-23 05:15:12"). Parsing accepts exactly that form with real
// dates and times; anything else, an earlier run's other form included, does not parse.
#pragma once

#include <optional>
#include <string>

#include "engine/services/utc_clock.h"

std::string FormatUtcStamp(ink::services::UtcTime t);
std::optional<ink::services::UtcTime> ParseUtcStamp(const std::string& text);
