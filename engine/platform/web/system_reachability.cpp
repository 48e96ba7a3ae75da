#include <emscripten.h>

#include "engine/platform/reachability.h"

namespace ink::Platform {

// The browser's own answer (navigator.onLine): false only when it knows it is offline.
bool detail::SystemSaysReachable() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

}  // namespace ink::Platform
