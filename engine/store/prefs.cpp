#include "engine/store/prefs.h"

namespace ink {

std::unique_ptr<Store>& Prefs::Slot() {
  static std::unique_ptr<Store> store;
  return store;
}

bool Prefs::Open(const std::string& path) {
  Slot().reset();  // the old file is saved and closed before the new one opens
  auto store = std::make_unique<SqliteStore>(path);
  bool persistent = store->persistent();
  Slot() = std::move(store);
  return persistent;
}

void Prefs::UseMemory() { Slot() = std::make_unique<MemoryStore>(); }

std::unique_ptr<Store> Prefs::Exchange(std::unique_ptr<Store> store) {
  std::swap(Slot(), store);
  return store;
}

Store& Prefs::Current() {
  if (!Slot()) UseMemory();
  return *Slot();
}

}  // namespace ink
