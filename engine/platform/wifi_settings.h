// The phone's Wi-Fi settings screen (the intent "android.settings.WIFI_SETTINGS").
// A desktop has no such screen: the request is logged and recorded, nothing is run.
#pragma once

namespace ink::Platform {

void OpenWifiSettings();

}  // namespace ink::Platform
