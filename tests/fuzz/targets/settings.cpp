// settings.json in the data folder.
#include "engine/platform/settings.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(settings) {
  fuzz::WriteScratch("settings.json", data, size);
  // Without a reload, values kept from an earlier input could hide the new file.
  ink::Platform::Settings::Reload();
  ink::Platform::Settings::Get("ads_app_key");
  ink::Platform::Settings::Has("attribution_host");
}
