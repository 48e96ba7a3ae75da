// `inkshield sandbox`: a small scene that shows the engine at work — bodies, a ramp, a
// trigger area, a pointer-chasing joint, drawing a line that becomes a body, and a
// button — in a window, or headless from a recorded pointer trace into a PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/sandbox_flash_zone.h"
#include "app/sandbox_options.h"
#include "app/sandbox_pen.h"
#include "app/sandbox_spawner.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input_trace.h"
#include "engine/platform/headless.h"
#include "engine/platform/runner.h"

namespace app {
namespace {

constexpr const char* kScene = "Scenes/Sandbox";

int Refuse(const std::string& message) {
  std::fprintf(stderr, "inkshield sandbox: %s\n", message.c_str());
  return 2;
}

// One line a script can read: what the run made.
void PrintSummary(const ink::Engine& engine) {
  auto* pen = engine.FindObjectOfType<SandboxPen>();
  auto* spawner = engine.FindObjectOfType<SandboxSpawner>();
  auto* zone = engine.FindObjectOfType<SandboxFlashZone>();
  std::printf("sandbox: frames=%lld drawn=%d dropped=%d zone=%d\n", static_cast<long long>(engine.frameCount()),
              pen ? pen->bodiesMade() : 0, spawner ? spawner->dropped() : 0, zone ? zone->entries() : 0);
}

int RunSandbox(const std::vector<std::string>& args) {
  SandboxOptions options;
  std::string error;
  if (!ParseSandboxOptions(args, options, error)) {
    std::fprintf(stderr, "inkshield sandbox: %s\n%s", error.c_str(), SandboxUsage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", SandboxUsage());
    return 0;
  }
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
  int status = ink::RunWindow(engine, window);
  if (status == 0) PrintSummary(engine);
  return status;
}

}  // namespace

INK_APP_COMMAND("sandbox", "a small physics scene to play with (--headless for a screenshot)", RunSandbox)

}  // namespace app
