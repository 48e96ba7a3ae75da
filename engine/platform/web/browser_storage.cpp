// The page's data folder is a copy in memory of what the browser keeps in IndexedDB (the
// page mounts it before the game starts). Every write to the store is copied out at once,
// so a tab closed right after a win or a purchase keeps it.
#include <emscripten.h>

#include "engine/store/prefs.h"

namespace ink::Platform {
namespace {

[[maybe_unused]] const bool kWriteThrough = [] {
  Prefs::OnWrite([] { EM_ASM({ if (Module.inkshieldPersist) Module.inkshieldPersist(); }); });
  return true;
}();

}  // namespace
}  // namespace ink::Platform
