/*
 * Stands in for opening the Wi-Fi screen by counting the request and logging it, nothing more.
 */
#include "engine/platform/wifi_settings.h"

#include "engine/core/log.h"
#include "engine/platform/requests.h"

namespace ink::Platform {

void OpenWifiSettings() {
  ++detail::MutableRequests().wifiSettingsOpened;
  Log::Info("open Wi-Fi settings (android.settings.WIFI_SETTINGS): no such screen on this desktop");
}

}  // namespace ink::Platform
