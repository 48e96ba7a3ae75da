// `inkshield sandbox`: a small scene that shows the engine at work — bodies, a ramp, a
// trigger area, a pointer-chasing joint, drawing a line that becomes a body, and a
// button — in a window, or headless from a recorded pointer trace into a PNG.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/sandbox/sandbox_flash_zone.h"
#include "app/command_options.h"
#include "app/sandbox/sandbox_pen.h"
#include "app/sandbox/sandbox_spawner.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input_trace.h"
#include "engine/platform/display.h"
#include "engine/platform/headless.h"
#include "engine/platform/runner.h"

namespace app {
namespace {

constexpr const char* kScene = "Scenes/Sandbox";

// About three hours of play at 60 frames a second: anything longer is a typo.
constexpr int kMaxFrames = 648000;

struct SandboxOptions {
  bool headless = false;
  int frames = 0;              // 0: a window runs until closed; headless needs a count
  std::string tracePath;       // recorded pointer trace to replay ("" for none)
  std::string screenshotPath;  // PNG of the last headless frame ("" for none)
};

int Refuse(const std::string& message) { return app::Refuse("sandbox", message); }

// The combinations that cannot run.
std::optional<std::string> CheckCombination(const SandboxOptions& o) {
  if (o.headless && o.frames == 0) return "--headless needs --frames N";
  // Traces are recorded in reference pixels, which only the headless view has.
  if (!o.headless && (!o.screenshotPath.empty() || !o.tracePath.empty()))
    return "--input and --screenshot work with --headless only";
  return std::nullopt;
}

// One line a script can read: what the run made.
void PrintSummary(const ink::Engine& engine) {
  auto* pen = engine.FindObjectOfType<SandboxPen>();
  auto* spawner = engine.FindObjectOfType<SandboxSpawner>();
  auto* zone = engine.FindObjectOfType<SandboxFlashZone>();
  std::printf("sandbox: frames=%lld drawn=%d dropped=%d zone=%d\n", static_cast<long long>(engine.frameCount()),
              pen ? pen->bodiesMade() : 0, spawner ? spawner->dropped() : 0, zone ? zone->entries() : 0);
}

int RunSandbox(const SandboxOptions& options) {
  if (auto error = CheckCombination(options)) return Refuse(*error);
  if (!options.headless)
    if (auto why = ink::Platform::WhyNoWindow()) return Refuse(*why);
  std::string error;
  ink::InputTrace trace;
  if (!options.tracePath.empty() && !ink::InputTrace::Load(options.tracePath, trace, error))
    return Refuse("input trace " + error);

  if (options.headless) ink::Platform::SetHeadless(true);
  ink::Engine engine;
  // One copy of the whole template, so references between its top-level objects (the
  // button's target, the status line's sources) land on the live objects.
  const ink::GameObject* scene = ink::Resources::Load(kScene);
  if (!scene) return Refuse("the scene \"" + std::string(kScene) + "\" cannot be loaded: " + ink::Resources::LastError());
  engine.Instantiate(scene);

  if (options.headless) {
    const ink::InputTrace* replay = options.tracePath.empty() ? nullptr : &trace;
    if (!ink::RunHeadless(engine, options.frames, replay, options.screenshotPath))
      return Refuse("the screenshot \"" + options.screenshotPath + "\" cannot be written");
    PrintSummary(engine);
    return 0;
  }
  ink::WindowOptions window;
  window.title = "Inkshield sandbox";
  window.maxFrames = options.frames;
  if (ink::RunWindow(engine, window) != 0) return Refuse("the sandbox window cannot be opened");
  PrintSummary(engine);
  return 0;
}

CommandRun DefineSandbox(CLI::App& command) {
  auto o = std::make_shared<SandboxOptions>();
  command.footer("Without --headless a window opens until it is closed or N frames have run.");
  command.add_flag("--headless", o->headless, "run off-screen at 60 frames a second of game time");
  AddWholeNumber(command, "--frames", o->frames, 1, kMaxFrames, "stop after N frames");
  command.add_option("--input", o->tracePath, "replay a recorded pointer trace (JSON, 720 x 1280 pixels)")
      ->type_name("TRACE")
      ->check(NotEmpty("a file"));
  command.add_option("--screenshot", o->screenshotPath, "write the last headless frame as a 720 x 1280 PNG")
      ->type_name("FILE")
      ->check(NotEmpty("a file"));
  return [o] { return RunSandbox(*o); };
}

}  // namespace

INK_APP_COMMAND("sandbox", "a small physics scene to play with (--headless for a screenshot)", DefineSandbox)

}  // namespace app
