#include "engine/store/store.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace ink {
namespace {

// Never destroyed: a store held by a static may go after this list at exit.
std::vector<Store*>& LiveStores() {
  static auto* stores = new std::vector<Store*>();
  return *stores;
}

bool IsLive(const Store* store) {
  const auto& live = LiveStores();
  return std::find(live.begin(), live.end(), store) != live.end();
}

// Commits the frame's writes after everything else of the frame has run.
class FrameCommit final : public EngineService {
 public:
  explicit FrameCommit(Engine& engine) { engine.AddHook(Phase::EndOfFrame, INT_MAX, [] { Store::CommitFrame(); }); }
};

std::int64_t Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

// The value under `key` when it holds a T, else `def`.
template <class T>
T ValueOr(const std::map<std::string, StoreValue>& values, const std::string& key, const T& def) {
  auto it = values.find(key);
  if (it == values.end()) return def;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : def;
}

}  // namespace

Store::Store() { LiveStores().push_back(this); }

Store::~Store() {
  auto& live = LiveStores();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int Store::GetInt(const std::string& key, int def) const { return ValueOr(values_, key, def); }

std::string Store::GetString(const std::string& key, const std::string& def) const {
  return ValueOr(values_, key, def);
}

bool Store::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Store::SetInt(const std::string& key, int value) {
  const auto start = std::chrono::steady_clock::now();
  values_[key] = value;
  unsaved_.Set(key, value);
  Written(start);
}

void Store::SetString(const std::string& key, const std::string& value) {
  const auto start = std::chrono::steady_clock::now();
  values_[key] = value;
  unsaved_.Set(key, value);
  Written(start);
}

void Store::DeleteKey(const std::string& key) {
  const auto start = std::chrono::steady_clock::now();
  if (values_.erase(key) == 0) return;
  unsaved_.Delete(key);
  Written(start);
}

void Store::DeleteAll() {
  const auto start = std::chrono::steady_clock::now();
  values_.clear();
  unsaved_.EraseAll();
  Written(start);
}

void Store::DeleteAllBut(const std::vector<std::string>& keep) {
  std::map<std::string, StoreValue> kept;
  for (const std::string& key : keep)
    if (auto at = values_.find(key); at != values_.end()) kept.insert(*at);
  Begin();
  DeleteAll();
  for (auto& [key, value] : kept) {
    values_[key] = value;
    unsaved_.Set(key, std::move(value));
  }
  End();
}

void Store::Written(std::chrono::steady_clock::time_point start) {
  busyNanoseconds_ += Since(start);  // a commit counts its own time
  if (depth_ > 0) return;             // the outermost End commits
  if (Engine::HasCurrent() && Engine::Current().inFrame()) {
    Engine::Current().Service<FrameCommit>();
    waitsForFrameEnd_ = true;
    return;
  }
  Commit();
}

void Store::End() {
  if (depth_ == 0) return;
  if (--depth_ == 0) Commit();
}

void Store::Commit() {
  if (depth_ > 0) return;
  waitsForFrameEnd_ = false;
  if (unsaved_.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  Save(std::exchange(unsaved_, {}));
  busyNanoseconds_ += Since(start);
}

std::unique_ptr<Store> Store::CopyInMemory() const {
  auto copy = std::make_unique<MemoryStore>();
  for (const auto& [key, value] : values_) copy->Load(key, value);
  return copy;
}

void Store::CommitFrame() {
  // A commit may log, and a log line may reach code that writes; copy the list first.
  const std::vector<Store*> live = LiveStores();
  for (Store* s : live)
    if (IsLive(s) && s->waitsForFrameEnd_) s->Commit();
}

StoreTransaction::StoreTransaction(Store& store) : store_(&store) { store.Begin(); }

StoreTransaction::~StoreTransaction() {
  // The store may have been replaced during the step (a test switching to memory).
  if (IsLive(store_)) store_->End();
}

}  // namespace ink
