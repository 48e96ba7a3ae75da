/*
 * Steps an engine through a fixed number of frames without a window, and saves pictures of it as
 * PNG. The overload that takes a trace path loads the file and hands over to the one that does the
 * run. That run and TakeScreenshot both end in SavePicture, which logs the reason when a picture
 * fails.
 */
#include "engine/platform/runner.h"

#include "engine/core/log.h"
#include "engine/input/input_service.h"
#include "engine/render/null_backend.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"

namespace ink {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

bool SavePicture(bool read, const std::vector<std::uint8_t>& rgba, int w, int h, const std::string& path) {
  if (!read) {
    Log::Error("Screenshot " + path + ": the frame cannot be read");
    return false;
  }
  std::string error;
  if (!WritePng(path, w, h, rgba, error)) {
    Log::Error("Screenshot " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace

bool RunHeadless(Engine& engine, int frames, const InputTrace* trace, const std::string& screenshotPath) {
  RenderService& render = engine.Service<RenderService>();
  InputService& input = engine.Service<InputService>();
  bool picture = !screenshotPath.empty();
  if (picture) {
    auto offscreen = OffscreenBackend::Create(kViewReferenceWidth, kViewReferenceHeight);
    // Leaves before any frame has run and before the engine's back end is replaced.
    if (!offscreen) return false;
    render.SetBackend(std::move(offscreen));
  } else {
    render.SetBackend(std::make_unique<NullBackend>(kViewReferenceWidth, kViewReferenceHeight));
  }
  if (trace) input.PlayTrace(*trace, static_cast<float>(kViewReferenceHeight));
  // Only the last frame is looked at, so only it is drawn.
  render.SetDrawing(false);
  for (int i = 0; i < frames; ++i) {
    // With frames = 3, drawing stays off for i = 0 and 1 and is on for i = 2.
    if (picture && i == frames - 1) render.SetDrawing(true);
    engine.Frame(kHeadlessFrame);
  }
  render.SetDrawing(true);
  if (!picture) return true;
  // With no frames to run the loop drew nothing, so the starting state is drawn here to give
  // ReadPixels a picture.
  if (frames <= 0) render.RenderFrame();
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  bool read = render.backend().ReadPixels(rgba, w, h);
  return SavePicture(read, rgba, w, h, screenshotPath);
}

bool RunHeadless(Engine& engine, int frames, const std::string& tracePath, const std::string& screenshotPath) {
  if (tracePath.empty()) return RunHeadless(engine, frames, static_cast<const InputTrace*>(nullptr), screenshotPath);
  InputTrace trace;
  std::string error;
  if (!InputTrace::Load(tracePath, trace, error)) {
    Log::Error("Input trace " + error);
    return false;
  }
  // The local trace lives until the replay is over, because this call returns only after the last
  // frame.
  return RunHeadless(engine, frames, &trace, screenshotPath);
}

bool TakeScreenshot(const std::string& path) {
  if (!Engine::HasCurrent()) {
    Log::Error("Screenshot " + path + ": no engine is running");
    return false;
  }
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  bool read = Engine::Current().Service<RenderService>().Capture(rgba, w, h);
  return SavePicture(read, rgba, w, h, path);
}

}  // namespace ink
