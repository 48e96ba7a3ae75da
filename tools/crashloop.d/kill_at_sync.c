/* Preloaded into a run by tools/crashloop: the process kills itself with SIGKILL just
 * before its Nth fsync or fdatasync (N from INK_KILL_AT_SYNC), the moment a store is
 * most likely to be caught half-written. Without the variable it only counts. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdlib.h>

static atomic_int syncs;

static void MaybeDie(void) {
  const char* at = getenv("INK_KILL_AT_SYNC");
  if (at && atoi(at) == atomic_fetch_add(&syncs, 1) + 1) raise(SIGKILL);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  MaybeDie();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  MaybeDie();
  return real(fd);
}
