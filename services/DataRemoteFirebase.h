// Remote-configuration keys that drive ad pacing. Each is also the persistent key under
// which FirebaseManager stores the value for IronSourceAdsManager to read back.
#pragma once

struct DataRemoteFirebase {
  static constexpr const char* Ads_Time_Btw_Interval = "Ads_Interval";  // seconds between interstitials
  static constexpr const char* Ads_Resume = "Ads_Resume";               // 1: interstitial on focus regained
  static constexpr const char* Internet_Check = "Internet_Check";       // 1: the no-internet dialog is on
};
