/*
 * Holds the list of fuzz targets and prepares the process they run in. Targets register during
 * static initialisation; a runner then calls PrepareProcess before feeding any bytes, so that
 * files, settings and sound stay away from the real ones.
 */
#include "fuzz_target.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/platform/headless.h"
#include "engine/store/prefs.h"

namespace fuzz {

std::vector<Target>& Targets() {
  // A local static is built on first use, so registrations in other source files can run in any
  // order.
  static std::vector<Target> targets;
  return targets;
}

const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkshield-fuzz-XXXXXX").string();
    // mkdtemp fills in the pattern in place; if it fails, the shared temporary folder is used
    // instead.
    return std::string(mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string());
  }();
  return dir;
}

void PrepareProcess() {
  // The final 0 keeps a driver already set outside; the data folder below is always replaced.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("INKSHIELD_DATA_DIR", ScratchDir().c_str(), 1);
  ink::Platform::SetDataPath(ScratchDir());
  ink::Platform::SetHeadless(true);
  ink::AudioService::SetSilent(true);
  ink::Prefs::UseMemory();
  ink::Log::SetQuiet(true);
}

std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = (std::filesystem::path(ScratchDir()) / name).string();
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return path;
}

}  // namespace fuzz
