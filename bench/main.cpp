// The benchmarks write only into a fresh temporary data folder, removed at the end: a
// run never touches the player's own store, log or analytics.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/temp_data_dir.h"
#include "engine/platform/data_path.h"
#include "engine/store/prefs.h"

int main(int argc, char** argv) {
  app::TempDataDir data;
  if (data.path().empty() || !ink::Platform::SetDataPath(data.path())) {
    std::fprintf(stderr, "inkshield_bench: cannot make a temporary data folder\n");
    return 1;
  }
  ink::Prefs::UseMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
