// ads.json, as the simulated ad service reads it at start.
#include "engine/services/ad_simulation_settings.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(ads) {
  fuzz::WriteScratch("ads.json", data, size);
  ink::services::LoadAdSimulationSettings(fuzz::ScratchDir());
}
