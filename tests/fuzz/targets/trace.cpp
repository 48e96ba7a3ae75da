// Pointer traces, as the sandbox replays them.
#include "engine/input/input_trace.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(trace) {
  ink::InputTrace trace;
  std::string error;
  ink::InputTrace::Parse(fuzz::Text(data, size), "fuzz", trace, error);
}
