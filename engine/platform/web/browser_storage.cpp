// The page's data folder is a copy in memory of what the browser keeps in IndexedDB (the
// page mounts it before the game starts). Every save of the store is copied out at once,
// so a tab closed right after a win or a purchase keeps it.
#include <emscripten.h>

#include "engine/store/store_writer.h"

namespace ink::Platform {
namespace {

[[maybe_unused]] const bool kWriteThrough = [] {
  StoreWriter::OnSaved([] { EM_ASM({ if (Module.inkshieldPersist) Module.inkshieldPersist(); }); });
  return true;
}();

}  // namespace
}  // namespace ink::Platform
