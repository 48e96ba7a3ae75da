// The game window in the states tools/window_frames times: the real SDL window with the
// machine's GL driver, the game scene as a player meets it.
//
//   inkshield_window_bench MODE [--frames N] [--screenshot FILE]
//
// Frame modes run N frames of 1/60 s back to back once the state is reached and print
// the process's CPU time a frame (every thread, the GL driver's included):
//   baseline   the level's background alone (its camera colour and backdrop picture)
//              drawn anew each frame by a plain SDL program with the same renderer:
//              what any program drawing it costs
//   level      level 48 during its countdown, as `sim` plays it with its stored stroke
//   level300   the same with 100 bees a hive, once all 300 are out
//   result     the result screen of level 48 once its countdown is won
//   result300  the result screen over those 300 bees
// Idle modes run the game at its own pace (ink::RunWindow) for N frames and print the
// share of one core it took (with --screenshot they run as frame modes instead):
//   home       the home screen left alone
//   grid       the level grid left alone
//
// --screenshot writes the window's last frame as a PNG (pictures of builds before and
// after a change must match). The state is reached with the window's drawing off, as fast as the machine goes; the
// outcome is held while the bees come out, so the countdown cannot end the level early.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "app/temp_data_dir.h"
#include "bench/stored_win_play.h"
#include "characters/BeeSpawnerController.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/data_path.h"
#include "engine/platform/headless.h"
#include "engine/platform/runner.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window_backend.h"
#include "engine/store/prefs.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "screens/UINavigation.h"
#include "vocabulary/GameScenes.h"
#include "vocabulary/LevelResource.h"

namespace {

constexpr int kLevelIndex = 47;  // Level-48, the campaign's heaviest
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmFrames = 60;  // the driver compiles its shader variants in these

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "inkshield_window_bench: %s\n", why.c_str());
  return 1;
}

std::string g_screenshot;  // where to write the last frame, if anywhere

// Draws one more frame into `backend` through `draw` and writes it to g_screenshot.
template <class Draw>
bool Screenshot(ink::RenderBackend& backend, Draw draw) {
  if (g_screenshot.empty()) return true;
  backend.CaptureNextFrame();
  draw();
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  std::string error;
  if (!backend.ReadPixels(rgba, w, h) || !ink::WritePng(g_screenshot, w, h, rgba, error)) {
    std::fprintf(stderr, "inkshield_window_bench: cannot write %s %s\n", g_screenshot.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Puts the window in front of the render service from now on.
bool OpenWindow(ink::Engine& engine) {
  auto window = ink::WindowBackend::Create("Inkshield", 540, 960, false);
  if (!window) return false;
  auto& render = engine.Service<ink::RenderService>();
  render.SetBackend(std::move(window));
  render.SetDrawing(true);
  return true;
}

// N frames back to back: CPU milliseconds a frame, and the draws of the last one.
int TimeFrames(ink::Engine& engine, int frames, const char* mode) {
  for (int i = 0; i < kWarmFrames; ++i) {
    SDL_PumpEvents();
    engine.Frame(kFrame);
  }
  const double before = CpuSeconds();
  for (int i = 0; i < frames; ++i) {
    SDL_PumpEvents();
    engine.Frame(kFrame);
  }
  const double perFrame = (CpuSeconds() - before) / frames;
  auto& backend = engine.Service<ink::RenderService>().backend();
  std::printf("mode=%s cpu_ms_per_frame=%.3f draw_calls=%d triangles=%lld frames=%d\n", mode, 1e3 * perFrame,
              backend.drawCalls(), static_cast<long long>(backend.triangleCount()), frames);
  return Screenshot(backend, [&] { engine.Frame(kFrame); }) ? 0 : 1;
}

// The game at its own pace for N frames after the warm-up: the share of one core.
int TimeIdle(ink::Engine& engine, int frames, const char* mode) {
  int seen = 0;
  double cpu0 = 0, cpu1 = 0;
  auto wall0 = std::chrono::steady_clock::now(), wall1 = wall0;
  engine.AddHook(ink::Phase::EndOfFrame, 0, [&] {
    ++seen;
    if (seen == kWarmFrames) {
      cpu0 = CpuSeconds();
      wall0 = std::chrono::steady_clock::now();
    } else if (seen == kWarmFrames + frames) {
      cpu1 = CpuSeconds();
      wall1 = std::chrono::steady_clock::now();
    }
  });
  ink::WindowOptions options;
  options.maxFrames = kWarmFrames + frames;
  if (ink::RunWindow(engine, options) != 0) return Fail("no window");
  const double wall = std::chrono::duration<double>(wall1 - wall0).count();
  std::printf("mode=%s core_share=%.4f cpu_s=%.3f wall_s=%.3f frames=%d\n", mode, (cpu1 - cpu0) / wall, cpu1 - cpu0,
              wall, frames);
  return 0;
}

// Level 48 in the game scene up to the frame its stored stroke becomes a body, the
// outcome held from there, with the window's drawing off.
struct PlayedLevel {
  app::HeadlessLevel level{kLevelIndex};
  std::string error;

  explicit PlayedLevel(int beesPerHive) {
    level.engine().Service<ink::RenderService>().SetDrawing(false);
    error = PlayStoredWin(level, kLevelIndex, beesPerHive);
  }
  ink::Engine& engine() { return level.engine(); }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) level.engine().Frame(kFrame);
  }
  double ReleaseSeconds() {
    return BeeSpawnerController::kReleaseInterval * static_cast<float>(level.controller().countOfBeePerBeehive) + 1.0;
  }
};

// What a plain SDL program does each frame: clear, draw the geometry it is given at
// once, present. It keeps nothing between frames, the same window and renderer set-up as
// the game's.
class PlainWindow : public ink::SdlBackend {
 public:
  static std::unique_ptr<PlainWindow> Create(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_Window* w = SDL_CreateWindow("Inkshield", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return nullptr;
    std::unique_ptr<PlainWindow> plain(new PlainWindow());
    plain->window_ = w;
    plain->Attach(r, {0, 0, width, height});
    return plain;
  }
  ~PlainWindow() override {
    DestroyRenderer();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void EndFrame() override {
    if (capture_) ReadViewport(captured_);
    capture_ = false;
    SDL_RenderPresent(renderer());
  }
  void CaptureNextFrame() override { capture_ = true; }
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
    if (captured_.empty()) return false;
    rgba = captured_;
    width = this->width();
    height = this->height();
    return true;
  }

 private:
  PlainWindow() = default;
  SDL_Window* window_ = nullptr;
  bool capture_ = false;
  std::vector<std::uint8_t> captured_;
};

int RunBaseline(int frames) {
  PlayedLevel played(0);
  if (!played.error.empty()) return Fail(played.error);
  const ink::GameObject* root = GameManager::Instance ? GameManager::Instance->CurrentLevel() : nullptr;
  ink::Transform* backdropNode = root ? root->transform.Find("Backdrop") : nullptr;
  auto* backdrop = backdropNode ? backdropNode->gameObject()->GetComponent<ink::SpriteRenderer>() : nullptr;
  ink::Camera* camera = ink::Camera::main();
  if (!backdrop || !camera) return Fail("level 48 has no backdrop or no camera");
  auto window = PlainWindow::Create(540, 960);
  if (!window) return Fail(std::string("no window: ") + SDL_GetError());
  auto frame = [&] {
    SDL_PumpEvents();
    ink::View view = camera->view();
    view.pixelWidth = window->width();
    view.pixelHeight = window->height();
    window->BeginFrame(camera->backgroundColor);
    {
      ink::RenderContext context(*window, view, camera);
      backdrop->Draw(context);
    }
    window->EndFrame();
  };
  for (int i = 0; i < kWarmFrames; ++i) frame();
  const double before = CpuSeconds();
  for (int i = 0; i < frames; ++i) frame();
  const double perFrame = (CpuSeconds() - before) / frames;
  std::printf("mode=baseline cpu_ms_per_frame=%.3f draw_calls=%d frames=%d\n", 1e3 * perFrame, window->drawCalls(),
              frames);
  return Screenshot(*window, frame) ? 0 : 1;
}

int RunLevel(const std::string& mode, int frames) {
  const bool many = mode == "level300" || mode == "result300";
  PlayedLevel played(many ? 100 : 0);
  if (!played.error.empty()) return Fail(played.error);
  if (mode == "level") {
    played.Run(1.0);  // the first bees are out
  } else {
    played.Run(std::max(played.ReleaseSeconds(), 10.5));
    if (mode != "level300") {
      // The countdown is over: letting the outcome go wins at once, and the result
      // screen opens a second later.
      played.level.gameManager().replayUnderWay = false;
      played.Run(2.5);
    }
  }
  if (!OpenWindow(played.engine())) return Fail("no window");
  return TimeFrames(played.engine(), frames, mode.c_str());
}

int RunIdle(const std::string& mode, int frames) {
  ink::Engine engine(app::kHeadlessFrames);
  if (!LoadGameScene(engine)) return Fail("the game scene cannot be loaded");
  engine.Service<ink::RenderService>().SetDrawing(false);
  engine.Frame(kFrame);
  if (mode == "grid") {
    UINavigation* nav = UINavigation::Instance.get();
    if (!nav) return Fail("the game scene has no UINavigation");
    nav->SelectLevelClick();
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);  // the fade is over
  }
  // A picture needs frames of a fixed length, so that every build draws the same moment.
  if (!g_screenshot.empty()) {
    if (!OpenWindow(engine)) return Fail("no window");
    return TimeFrames(engine, frames, mode.c_str());
  }
  return TimeIdle(engine, frames, mode.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: inkshield_window_bench baseline|level|level300|result|result300|home|grid [--frames N] [--screenshot FILE]");
  const std::string mode = argv[1];
  int frames = 300;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--screenshot") g_screenshot = argv[i + 1];
    else return Fail("unknown option \"" + option + "\"");
  }
  app::TempDataDir data;
  if (data.path().empty() || !ink::Platform::SetDataPath(data.path())) return Fail("no temporary data folder");
  ink::Prefs::UseMemory();
  ink::Log::SetQuiet(true);
  ink::Platform::SetHeadless(true);  // no desktop actions; the window is still real
  ink::AudioService::SetSilent(true);
  if (mode == "baseline") return RunBaseline(frames);
  if (mode == "level" || mode == "level300" || mode == "result" || mode == "result300") return RunLevel(mode, frames);
  if (mode == "home" || mode == "grid") return RunIdle(mode, frames);
  return Fail("unknown mode \"" + mode + "\"");
}
