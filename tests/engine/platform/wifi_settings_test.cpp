/*
 * Checks that a request for the Wi-Fi settings is counted once and that the log names the Android
 * settings action.
 */
#include "engine/platform/wifi_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/requests.h"

namespace ink::Platform {
namespace {

TEST(WifiSettings, RequestIsRecordedAndLogged) {
  ClearRecordedRequests();
  LogCapture log;
  OpenWifiSettings();
  EXPECT_EQ(RecordedRequests().wifiSettingsOpened, 1);
  EXPECT_TRUE(log.HasPart("android.settings.WIFI_SETTINGS"));
}

}  // namespace
}  // namespace ink::Platform
