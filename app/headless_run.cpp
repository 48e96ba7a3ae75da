/*
 * Prepares the process-wide state for a run without a window, and turns an engine's current
 * picture and stage into output. Preparation comes before the engine is made; a screenshot needs
 * an engine that already exists. Failures come back as text, and an empty optional means success.
 */
#include "app/headless_run.h"

#include <cstdint>
#include <vector>

#include "app/command_options.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/platform/headless.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"
#include "engine/store/prefs.h"

namespace app {

// The folder comes first: if it cannot be used, the function returns before the log, the store or
// the headless switches are touched.
std::optional<std::string> PrepareHeadlessRun(const std::string& dataDir) {
  if (auto error = UseDataFolder(dataDir)) return error;
  LogToDataFolder();
  // Opened before the log goes quiet, so a store that had to be recovered says so.
  ink::Prefs::Open(ink::Platform::DataFile("prefs.db"));
  ink::Log::SetQuiet(true);
  ink::Platform::SetHeadless(true);
  ink::AudioService::SetSilent(true);
  return std::nullopt;
}

std::optional<std::string> WriteScreenshot(ink::Engine& engine, const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  std::string error;
  // The file is written only if the capture worked. A failed capture leaves `error` empty, so the
  // message then ends after the path.
  if (!engine.Service<ink::RenderService>().Capture(rgba, w, h) || !ink::WritePng(path, w, h, rgba, error))
    return "cannot write the screenshot \"" + path + "\"" + (error.empty() ? "" : ": " + error);
  return std::nullopt;
}

const char* StageName(GameStage stage) {
  switch (stage) {
    case GameStage::idle: return "idle";
    case GameStage::playing: return "playing";
    case GameStage::win: return "win";
    case GameStage::lose: return "lose";
  }
  // Any value not listed above reads as "idle", so the result is never null.
  return "idle";
}

}  // namespace app
