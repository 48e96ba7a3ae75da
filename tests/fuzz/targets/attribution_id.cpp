// Whatever bytes lie in attribution_id, the small file that keeps the install
// identifier: read through the capped reader, replaced when it holds no identifier.
#include "engine/services/local_attribution.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(attribution_id) {
  fuzz::WriteScratch("attribution_id", data, size);
  ink::services::LocalAttribution attribution(fuzz::ScratchDir(), [] { return ink::services::UtcTime{}; });
  attribution.GetAttributionId();
}
