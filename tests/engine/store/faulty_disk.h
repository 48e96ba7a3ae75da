// A disk for store tests, as SQLite sees it: the default file system, made the default
// while a FaultyDisk lives, that can be full (every write fails with SQLITE_FULL) or kill
// the process with SIGKILL just before its Nth sync.
#pragma once

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace test {

class FaultyDisk {
 public:
  FaultyDisk() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "faulty-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.xOpen = &Open;
    self_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
    self_ = nullptr;
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void SetFull(bool full) { full_ = full; }
  // 0: never.
  void KillBeforeSync(int n) { killAt_ = n; }
  int syncs() const { return syncs_; }

 private:
  // The wrapper's file: its methods first, the real file's state right after.
  struct File {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = reinterpret_cast<File*>(file);
    std::memset(f, 0, sizeof(File));
    int rc = self_->base_->xOpen(self_->base_, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK || !f->real()->pMethods) return rc;
    self_->methods_ = *f->real()->pMethods;  // every file of the default system shares them
    self_->methods_.xClose = [](sqlite3_file* x) { return Real(x)->pMethods->xClose(Real(x)); };
    self_->methods_.xRead = [](sqlite3_file* x, void* p, int n, sqlite3_int64 at) {
      return Real(x)->pMethods->xRead(Real(x), p, n, at);
    };
    self_->methods_.xWrite = [](sqlite3_file* x, const void* p, int n, sqlite3_int64 at) {
      if (self_->full_) return SQLITE_FULL;
      return Real(x)->pMethods->xWrite(Real(x), p, n, at);
    };
    self_->methods_.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
      return Real(x)->pMethods->xTruncate(Real(x), size);
    };
    self_->methods_.xSync = [](sqlite3_file* x, int syncFlags) {
      if (++self_->syncs_ == self_->killAt_) raise(SIGKILL);
      return Real(x)->pMethods->xSync(Real(x), syncFlags);
    };
    self_->methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* size) {
      return Real(x)->pMethods->xFileSize(Real(x), size);
    };
    self_->methods_.xLock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xLock(Real(x), l); };
    self_->methods_.xUnlock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xUnlock(Real(x), l); };
    self_->methods_.xCheckReservedLock = [](sqlite3_file* x, int* out) {
      return Real(x)->pMethods->xCheckReservedLock(Real(x), out);
    };
    self_->methods_.xFileControl = [](sqlite3_file* x, int op, void* arg) {
      return Real(x)->pMethods->xFileControl(Real(x), op, arg);
    };
    self_->methods_.xSectorSize = [](sqlite3_file* x) { return Real(x)->pMethods->xSectorSize(Real(x)); };
    self_->methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
      return Real(x)->pMethods->xDeviceCharacteristics(Real(x));
    };
    // Shared memory and memory mapping belong to write-ahead logging, which the store never uses.
    self_->methods_.iVersion = 1;
    f->base.pMethods = &self_->methods_;
    return rc;
  }

  static inline FaultyDisk* self_ = nullptr;
  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  std::atomic<bool> full_{false};
  std::atomic<int> killAt_{0}, syncs_{0};
};

}  // namespace test
