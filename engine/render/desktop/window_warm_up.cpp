#include "engine/render/window_warm_up.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/render/window_backend.h"

namespace ink {
namespace {

WindowWarmUp* current = nullptr;

bool HintUnsetOr(const char* name, const char* value) {
  const char* v = SDL_GetHint(name);
  return !v || !*v || std::strcmp(v, value) == 0;
}

// SDL picks X11 when there is an X display, and the window's renderer is OpenGL there
// unless another one is asked for.
bool WindowUsesX11OpenGl() {
  const char* display = std::getenv("DISPLAY");
  return display && *display && HintUnsetOr(SDL_HINT_VIDEODRIVER, "x11") &&
         HintUnsetOr(SDL_HINT_RENDER_DRIVER, "opengl");
}

// SDL's X11 start opens an input method, which parses the locale's whole compose table:
// half a megabyte of text for UTF-8 locales, the largest part of SDL's video start. The
// game takes no text input and key presses do not go through the table, so SDL starts
// with an empty one, unless the user named their own. Set while the process has one
// thread (setenv is not safe beside a thread reading the environment), and appended
// last, so that taking it out again is one store.
bool SkipComposeTable() {
  if (std::getenv("XCOMPOSEFILE")) return false;
  return setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
}

// Mesa's gallium drivers are one file under several names, so its software driver stands
// for whichever the vendor library picks. It lives in "dri" beside that library unless
// LIBGL_DRIVERS_PATH points elsewhere (its first folder is searched first).
std::optional<std::string> DriDriverPath(void* vendor) {
  std::string folder;
  if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
    folder = std::string(paths).substr(0, std::string(paths).find(':'));
  } else {
    link_map* map = nullptr;
    if (dlinfo(vendor, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return std::nullopt;
    const std::string library = map->l_name;
    const auto slash = library.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    folder = library.substr(0, slash) + "/dri";
  }
  return folder + "/swrast_dri.so";
}

// What SDL and Mesa load for the window's renderer: the EGL or GLX dispatch library, the
// GL one, Mesa's vendor library for it and the DRI driver; with the flags they use. The
// handles are never closed: the driver must stay loaded until the renderer holds it, and
// unloading LLVM while the process runs is not safe.
void LoadGlDriver(bool egl) {
  if (egl && !dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL)) return;
  if (!dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL)) return;
  void* vendor = dlopen(egl ? "libEGL_mesa.so.0" : "libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!vendor) return;
  if (const auto driver = DriDriverPath(vendor)) dlopen(driver->c_str(), RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

WindowWarmUp::WindowWarmUp() {
  if (!WindowUsesX11OpenGl()) return;
  current = this;
  composeTableSkipped_ = SkipComposeTable();
  eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  worker_ = std::thread(LoadGlDriver, WindowBackend::UsesEgl());
}

WindowWarmUp::~WindowWarmUp() {
  FinishThis();
  if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void WindowWarmUp::Finish() {
  if (current) current->FinishThis();
}

void WindowWarmUp::FinishThis() {
  if (worker_.joinable()) worker_.join();
  // Programs the game opens later (a browser) keep their compose sequences.
  if (composeTableSkipped_) unsetenv("XCOMPOSEFILE");
  composeTableSkipped_ = false;
  if (current == this) current = nullptr;
}

}  // namespace ink
