// Whether this build can start worker threads. A page can only where it is served with
// cross-origin isolation, which the game does not ask of its host, so the browser build
// does everything on the main thread.
#pragma once

namespace ink::Platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace ink::Platform
