/*
 * Works on open descriptors: Read and Append open the path, then IsRegular checks what was
 * actually opened, so a name swapped in between cannot change the answer. Replace instead fills a
 * temporary file and renames it over the target. Both writers first call ClearForFile, which asks
 * NotAFile what stands at the path and has MoveAside rename an intruder to a free name from
 * AsideName. Failures come back as text in `why`, mostly taken from errno before another call can
 * change it.
 */
#include "engine/core/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/core_settings.h"
#include "engine/core/log.h"

namespace ink::FileAccess {
namespace {

namespace fs = std::filesystem;

const char* Kind(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Goes down to whole seconds, so two calls within one second return the same text; AsideName's
// counter tells such names apart.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32] = {};
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &utc);
  return buf;
}

// Uses lstat, so a link whose target is gone still counts as existing and its name is not handed
// out as free.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Closes the descriptor when the scope ends.
struct Descriptor {
  // Negative means there is nothing to close: open failed, or Replace has already closed it by
  // hand.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// write may take only part of the bytes: if 4 of 10 are accepted, the next pass offers the other
// 6. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// `fd` is a regular file; otherwise `why` says what it is.
bool IsRegular(int fd, std::string& why) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  why = std::string("is ") + Kind(st.st_mode) + ", not a regular file";
  return false;
}

// A file changed less than this before its stamp was taken may change again unseen.
constexpr std::int64_t kSettledNanoseconds = 2'000'000'000;

std::int64_t Nanoseconds(const struct timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

FileStamp StampFrom(const struct stat& st) {
  FileStamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.modified = Nanoseconds(st.st_mtim);
  s.changed = Nanoseconds(st.st_ctim);
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The later of the two times counts: a file modified 10 s ago whose status changed 1 s ago is
  // not yet settled. A time in the future gives a negative gap and fails too.
  s.trusted = Nanoseconds(now) - std::max(s.modified, s.changed) >= kSettledNanoseconds;
  return s;
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return StampFrom(st);
}

std::string NotAFile(const std::string& path) {
  struct stat st {};
  // A failed lstat also gives the empty answer, so ClearForFile lets the caller go on and its open
  // reports the real error.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  return Kind(st.st_mode);
}

ReadResult Read(const std::string& path, std::string& out, std::string& why, Links links, FileStamp* stamp) {
  out.clear();
  // O_NONBLOCK makes opening a FIFO that has no writer return at once, so IsRegular gets to refuse
  // it. O_NOFOLLOW covers the last part of the path only; links among the parent folders are still
  // followed.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
  Descriptor file{::open(path.c_str(), flags)};
  if (file.fd < 0) {
    if (errno == ENOENT) return ReadResult::Absent;
    why = errno == ELOOP && links == Links::Refuse ? "is a symbolic link, not a regular file"
                                                   : std::string("cannot be read (") + std::strerror(errno) + ")";
    return ReadResult::Refused;
  }
  if (!IsRegular(file.fd, why)) return ReadResult::Refused;
  // Taken before the first read, so a change made during the read shows as a difference from the
  // file's next stamp. If fstat fails, the caller's stamp stays as it was.
  if (stamp) {
    struct stat st {};
    if (::fstat(file.fd, &st) == 0) *stamp = StampFrom(st);
  }
  // Read in pieces rather than by the reported size, which may change under us.
  char piece[1 << 16];
  while (true) {
    const ssize_t n = ::read(file.fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      return ReadResult::Refused;
    }
    if (n == 0) return ReadResult::Ok;
    out.append(piece, static_cast<size_t>(n));
    // Checked after each piece, so `out` passes the limit by at most one 64 KiB piece. A file of
    // exactly kMaxFileBytes is accepted.
    if (out.size() > kMaxFileBytes) {
      out.clear();
      why = "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
      return ReadResult::Refused;
    }
  }
}

bool Append(const std::string& path, std::string_view text, std::string& why) {
  if (!ClearForFile(path)) {
    why = "something that is not a file is in its place";
    return false;
  }
  Descriptor file{::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644)};
  if (file.fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!IsRegular(file.fd, why)) return false;
  // On failure, part of the text may already stand at the end of the file; it is not taken back.
  if (WriteAll(file.fd, text)) return true;
  why = std::strerror(errno);
  return false;
}

bool Replace(const std::string& path, std::string_view bytes, std::string& why) {
  // The system calls stop at the first NUL, so the wrong file would be named and mkstemp would get
  // a template cut off before its XXXXXX.
  if (path.find('\0') != std::string::npos) {
    why = "the file name holds a NUL character";
    return false;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows below
  if (!ClearForFile(path)) {
    why = "something that is not a file is in its place";
    return false;
  }
  // mkstemp creates exclusively, so nothing planted under the temporary name is followed.
  std::string temp = path + ".tmp-XXXXXX";
  Descriptor file{::mkstemp(temp.data())};
  if (file.fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  // mkstemp creates the file readable by its owner alone, hence the explicit mode, which the umask
  // does not reduce. If that fails, no bytes are written.
  const bool written = ::fchmod(file.fd, 0644) == 0 && WriteAll(file.fd, bytes);
  if (!written) why = std::strerror(errno);
  ::close(file.fd);
  // Keeps the destructor from closing the same number again, which may by then belong to another
  // file.
  file.fd = -1;
  if (written && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  if (written) why = std::strerror(errno);
  ::unlink(temp.c_str());
  return false;
}

std::string AsideName(const std::string& path, std::string_view tag, std::initializer_list<const char*> alsoFree) {
  const std::string base = path + "." + std::string(tag) + "-" + UtcStamp();
  auto taken = [&](const std::string& name) {
    if (Exists(name)) return true;
    for (const char* suffix : alsoFree)
      if (Exists(name + suffix)) return true;
    return false;
  };
  std::string name = base;
  // Counting starts at 2 because the plain name is the first. With alsoFree {".bak"}, an existing
  // "<base>.bak" is enough to move on to "<base>-2".
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

bool MoveAside(const std::string& path, const std::string& what) {
  const std::string aside = AsideName(path, "moved");
  // rename acts on a link itself, not on its target, and the new name lies in the same folder.
  if (::rename(path.c_str(), aside.c_str()) == 0) {
    Log::Warning(path + " is " + what + ", not a file; moved it aside to " + aside);
    return true;
  }
  Log::Error(path + " is " + what + ", not a file, and cannot be moved aside (" + std::strerror(errno) +
             "); it is left alone and not used");
  return false;
}

bool ClearForFile(const std::string& path) {
  const std::string what = NotAFile(path);
  return what.empty() || MoveAside(path, what);
}

}  // namespace ink::FileAccess
