// The store opening whatever bytes lie in prefs.db, then reading and writing it.
#include <filesystem>

#include "engine/store/prefs.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(store) {
  // Files moved aside by an earlier input would pile up.
  for (const auto& e : std::filesystem::directory_iterator(fuzz::ScratchDir()))
    if (e.path().filename().string().rfind("prefs.db", 0) == 0) std::filesystem::remove(e.path());
  const std::string path = fuzz::WriteScratch("prefs.db", data, size);
  ink::SqliteStore store(path);
  store.GetInt("level_0");
  store.GetString("skin");
  store.SetInt("level_0", store.GetInt("level_0") + 1);
  store.SetString("skin", "fuzz");
  store.HasKey("coins");
  store.DeleteKey("skin");
}
