// remote_config.json fetched and activated, then read back as the game reads it.
#include <filesystem>

#include "engine/services/local_remote_config.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(remote_config) {
  // An earlier input may have left an activated file, which would make the result depend on the
  // order of inputs.
  std::filesystem::remove(fuzz::ScratchDir() + "/remote_config_active.json");
  fuzz::WriteScratch("remote_config.json", data, size);
  ink::Engine engine;
  auto& queue = engine.Service<ink::services::MainThreadQueue>();
  auto now = [] { return ink::services::UtcTime{}; };
  {
    ink::services::LocalRemoteConfig config(fuzz::ScratchDir(), queue, now, 0);
    bool fetched = false, activated = false;
    config.FetchAsync(std::chrono::seconds(0), [&] { fetched = true; });
    // The callback may arrive in a later frame. The limit of five keeps an input that never
    // completes from hanging the run.
    for (int i = 0; i < 5 && !fetched; ++i) engine.Frame();
    config.ActivateAsync([&](bool) { activated = true; });
    for (int i = 0; i < 5 && !activated; ++i) engine.Frame();
  }
  // The first instance is gone by now, so its values can come only from disk.
  ink::services::LocalRemoteConfig next(fuzz::ScratchDir(), queue, now, 0);  // reads the activated file
  next.GetLong("Ads_Interval");
  next.GetBool("Ads_Resume");
}
