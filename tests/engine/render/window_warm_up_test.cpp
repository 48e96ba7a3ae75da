// The window's warm-up: what it loads, and that it leaves the environment as it found it.
#include "engine/render/window_warm_up.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullopt, removes) a variable for one scope.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::optional<std::string> Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

bool Loaded(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // drops only the reference NOLOAD took
  return handle != nullptr;
}

// Whether a loaded object's path ends with `suffix` (the DRI driver has no soname).
bool LoadedPathEndsWith(const std::string& suffix) {
  struct Search {
    const std::string& suffix;
    bool found = false;
  } search{suffix};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        const auto n = s.suffix.size();
        if (path.size() >= n && path.compare(path.size() - n, n, s.suffix) == 0) s.found = true;
        return 0;
      },
      &search);
  return search.found;
}

// First, so that its loads are not already made by the other test.
TEST(WindowWarmUp, LeavesTheGlDriverLoadedForTheRenderer) {
  const struct {
    std::optional<std::string> forceEgl;
    const char* vendor;
  } cases[] = {{std::nullopt, "libEGL_mesa.so.0"}, {"0", "libGLX_mesa.so.0"}};
  for (const auto& c : cases) {
    void* probe = dlopen(c.vendor, RTLD_NOW | RTLD_LOCAL);
    if (!probe) GTEST_SKIP() << c.vendor << " is not installed";
    dlclose(probe);  // the probe's own load is undone, so the warm-up's is seen below
    EnvironmentVariable display("DISPLAY", ":97"), driver("SDL_VIDEODRIVER", std::nullopt),
        egl("SDL_VIDEO_X11_FORCE_EGL", c.forceEgl);
    SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);  // a window made earlier in this process may have set it
    {
      ink::WindowWarmUp warmUp;
      ink::WindowWarmUp::Finish();
    }
    EXPECT_TRUE(Loaded("libGL.so.1")) << c.vendor;
    EXPECT_TRUE(Loaded(c.vendor));
    EXPECT_TRUE(LoadedPathEndsWith("/dri/swrast_dri.so")) << c.vendor;
  }
}

struct Case {
  const char* what;
  std::optional<std::string> display, videoDriver, userComposeFile;
  bool x11;
};

TEST(WindowWarmUp, SkipsTheComposeTableOnlyOnX11AndOnlyUntilFinished) {
  const Case cases[] = {
      {"an X display", ":97", std::nullopt, std::nullopt, true},
      {"an X display asked for by name", ":97", "x11", std::nullopt, true},
      {"the user's own compose table", ":97", std::nullopt, "/home/someone/.XCompose", true},
      {"no display", std::nullopt, std::nullopt, std::nullopt, false},
      {"another video driver", ":97", "dummy", std::nullopt, false},
  };
  for (const Case& c : cases) {
    EnvironmentVariable display("DISPLAY", c.display), driver("SDL_VIDEODRIVER", c.videoDriver),
        compose("XCOMPOSEFILE", c.userComposeFile);
    {
      ink::WindowWarmUp warmUp;
      const auto during = Variable("XCOMPOSEFILE");
      if (c.userComposeFile)
        EXPECT_EQ(during, c.userComposeFile) << c.what;
      else
        EXPECT_EQ(during, c.x11 ? std::optional<std::string>("/dev/null") : std::nullopt) << c.what;
      ink::WindowWarmUp::Finish();
      EXPECT_EQ(Variable("XCOMPOSEFILE"), c.userComposeFile) << c.what << ": after the window started";
      ink::WindowWarmUp::Finish();  // the window may start again; nothing is left to do
    }
    EXPECT_EQ(Variable("XCOMPOSEFILE"), c.userComposeFile) << c.what << ": after the warm-up";
  }
}

}  // namespace
