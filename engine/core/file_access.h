// Opening the files the game reads, appends to and writes, so that what lies in their
// place cannot hang or turn the game against the player: a FIFO or a device is never
// waited on, a read never grows past kMaxFileBytes, and in the data folder no link is
// followed. Something other than a regular file where the game keeps one of its files is
// named in one log line and moved aside; the game then makes its own file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace ink::FileAccess {

// Whether a final symbolic link is followed: yes for packaged assets and files named on
// the command line (installs may link them), never for the data folder's own files.
enum class Links { Follow, Refuse };

// What stands at `path` when it is neither a regular file nor absent ("a FIFO", "a
// symbolic link", "a folder", "a device", "a socket"); empty otherwise. A link counts as
// a link, whatever it points at.
std::string NotAFile(const std::string& path);

// What tells one version of a file from another without reading it. Only a stamp taken
// when the file had stood unchanged for a while is trusted: timestamps tick coarsely, so
// a rewrite of the same size just after the read could keep all of them.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified = 0, changed = 0;  // nanoseconds
  bool trusted = false;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file at `path`, links followed; none for anything else.
std::optional<FileStamp> StampOf(const std::string& path);

enum class ReadResult { Ok, Absent, Refused };
// Reads the regular file at `path` whole. Refused, with `why` ("is a FIFO, not a regular
// file", "is larger than 16 MiB"), for anything else; Absent when nothing is there.
// `stamp`, when given, gets the stamp of what was read (taken before reading it).
ReadResult Read(const std::string& path, std::string& out, std::string& why, Links links, FileStamp* stamp = nullptr);

// Appends `text` to the file at `path`, made when absent. False with `why` on failure.
bool Append(const std::string& path, std::string_view text, std::string& why);

// Replaces the file at `path` with `bytes`: written to a temporary file of its own in the
// same folder, then renamed over it, so a crash leaves the old file or the new one. Makes
// the folder. False with `why` on failure (the temporary file is removed).
bool Replace(const std::string& path, std::string_view bytes, std::string& why);

// "<path>.<tag>-<UTC yyyymmddThhmmss>", with "-2", "-3"... when needed, such that neither
// the name nor the name with any of `alsoFree` appended exists yet.
std::string AsideName(const std::string& path, std::string_view tag, std::initializer_list<const char*> alsoFree = {});

// Renames the `what` at `path` (from NotAFile) to AsideName(path, "moved") and logs one
// line that names both; false (after a line saying so) when it cannot be renamed.
bool MoveAside(const std::string& path, const std::string& what);

// MoveAside when NotAFile(path) finds something; true when `path` is then free for a file.
bool ClearForFile(const std::string& path);

}  // namespace ink::FileAccess
