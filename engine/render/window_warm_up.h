// Starts, ahead of the game's first scene, what opening the game window waits on.
//
// Loading the OpenGL driver (the EGL and GL dispatch libraries, Mesa's vendor library and
// its DRI driver, which pulls in LLVM) is the largest part of a launch. A worker maps and
// relocates those libraries while the main thread builds the first scene and starts
// SDL's video; the renderer, made later on the main thread, finds them loaded. The
// dynamic loader runs one load at a time, and SDL's start needs it too (for its D-Bus
// client), so SDL is started before the worker.
#pragma once

#include <thread>

namespace ink {

class WindowWarmUp {
 public:
  // When the window will make an OpenGL renderer on X11, starts SDL's event subsystem and
  // then the worker. Make it before any other thread starts: it sets an environment variable
  // for SDL's video start (see the .cpp). Libraries that are absent are skipped; those
  // found stay loaded for the life of the process.
  WindowWarmUp();
  // Finishes (if the window did not) and stops the event subsystem it started.
  ~WindowWarmUp();
  WindowWarmUp(const WindowWarmUp&) = delete;
  WindowWarmUp& operator=(const WindowWarmUp&) = delete;

  // Waits for the worker of the warm-up under way, if any, and puts the environment back.
  // The window calls it once SDL's video has started, before it makes its renderer (which
  // would wait for the loader anyway).
  static void Finish();

 private:
  void FinishThis();

  // The desktop's warm-up only; the page's has nothing to put back.
  [[maybe_unused]] bool eventsStarted_ = false;
  [[maybe_unused]] bool composeTableSkipped_ = false;
  std::thread worker_;
};

}  // namespace ink
