// Runs an engine: in a desktop window with real time, or headless with fixed frames.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_trace.h"

namespace ink {

struct WindowOptions {
  std::string title = "Inkshield";
  int width = 540;  // window points; the game view is letterboxed inside
  int height = 960;
  bool vsync = true;
  double framesPerSecond = 60;
  double maxDeltaTime = 0.1;  // a longer stall (a dragged window) counts as this much
  int maxFrames = 0;          // stop after this many frames; 0 runs until the window closes
  // Asked when the window's close is asked for: false keeps it open (a prompt first).
  std::function<bool()> mayClose;
  // Asked after each frame: false closes the window as if it were closed.
  std::function<bool()> keepRunning;
  // Called after each frame (before keepRunning) with `frame`, which runs one more frame
  // of the window at once (its events, the frame, the drawing; no pacing) and says
  // whether the window is still open. Work that takes longer than a frame (the level
  // editor's proof) calls it now and then, so the window keeps answering meanwhile.
  std::function<void(const std::function<bool()>& frame)> betweenFrames;
};

// Opens the window and runs frames until it is closed: events reach the input service,
// focus changes reach Engine::SetFocus, frames are paced to framesPerSecond with their
// real duration. Returns 0 once closed, 1 when no window could be opened. In a browser
// the page's animation frames drive the loop (the display's rate) and the call never
// returns once the window is open: the engine must outlive the caller's scope.
int RunWindow(Engine& engine, const WindowOptions& options = {});

// Runs `frames` frames of 1/60 s with the off-screen back end (720 x 1280), replaying
// `trace` (may be null) from the first frame; when `screenshotPath` is not empty the
// last frame is drawn and written there as PNG. False, after one error line, when the
// picture cannot be made or written.
bool RunHeadless(Engine& engine, int frames, const InputTrace* trace, const std::string& screenshotPath);
// As above with the trace read from a file ("" for none).
bool RunHeadless(Engine& engine, int frames, const std::string& tracePath, const std::string& screenshotPath);

// Draws the current state of the current engine and writes it as PNG, whatever back
// end is active. False, after one error line, when it cannot be written.
bool TakeScreenshot(const std::string& path);

}  // namespace ink
