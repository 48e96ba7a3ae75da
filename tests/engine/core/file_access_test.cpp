/*
 * Exercises file reading, appending and replacing against real entries on disk: plain files,
 * links, FIFOs, a device, folders and an oversized file. Each test builds its entries in temporary
 * folders, calls the functions by path and then looks at the folder again to see what is really
 * there. Results come back in three ways that are checked together: the returned value, the reason
 * text, and for the moved entries the captured log.
 */
#include "engine/core/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ink::FileAccess::Links;
using ink::FileAccess::ReadResult;

// Follows a link like any plain open, and gives an empty string when the file cannot be opened.
std::string Contents(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileAccess, ReadsOnlyRegularFilesWithinTheCapAndNeverWaits) {
  TempFolder dir("ink_file_access");
  const fs::path file = dir.path() / "a.json", fifo = dir.path() / "fifo", link = dir.path() / "link",
                 big = dir.path() / "big";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before
  // anything reads them.
  std::ofstream(file) << "{}";
  // Nobody ever opens the other end. A plain blocking open for reading would wait forever here, so
  // a wrong Read shows up as a hang.
  mkfifo(fifo.c_str(), 0644);
  fs::create_symlink(file, link);
  std::ofstream(big).close();
  // One byte past the cap: 16u << 20 is 16777216. Resizing sets the length without writing the
  // content.
  fs::resize_file(big, (16u << 20) + 1);
  struct Case {
    fs::path path;
    Links links;
    ReadResult want;
    const char* why;
  } cases[] = {
      {file, Links::Refuse, ReadResult::Ok, ""},
      {dir.path() / "absent", Links::Refuse, ReadResult::Absent, ""},
      {fifo, Links::Follow, ReadResult::Refused, "is a FIFO, not a regular file"},
      {"/dev/zero", Links::Follow, ReadResult::Refused, "is a device, not a regular file"},
      {dir.path(), Links::Follow, ReadResult::Refused, "is a folder, not a regular file"},
      {big, Links::Follow, ReadResult::Refused, "is larger than 16 MiB"},
      {link, Links::Refuse, ReadResult::Refused, "is a symbolic link, not a regular file"},
      {link, Links::Follow, ReadResult::Ok, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string out, why;
    EXPECT_EQ(ink::FileAccess::Read(c.path.string(), out, why, c.links), c.want);
    // The reason must stay empty for an absent file as well as for a successful read.
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(out, c.want == ReadResult::Ok ? "{}" : "");
  }
}

// Appending and replacing move a link or a FIFO in the file's place aside (one line
// naming it) and never reach what the link points at.
TEST(FileAccess, WritesNeverGoThroughALinkOrIntoAFIFO) {
  using Write = bool (*)(const std::string&, std::string_view, std::string&);
  const Write writes[] = {ink::FileAccess::Append, ink::FileAccess::Replace};
  // Two functions times two kinds of entry make four rounds, each with fresh folders, so no moved
  // entry is left over from an earlier round.
  for (Write write : writes) {
    for (const bool fifo : {false, true}) {
      TempFolder dir("ink_file_access"), outside("ink_file_outside");
      const fs::path target = outside.path() / "target", entry = dir.path() / "analytics.jsonl";
      std::ofstream(target) << "theirs";
      if (fifo)
        mkfifo(entry.c_str(), 0644);
      else
        fs::create_symlink(target, entry);
      ink::LogCapture log;
      std::string why;
      EXPECT_TRUE(write(entry.string(), "ours\n", why)) << why;
      EXPECT_EQ(Contents(entry), "ours\n");
      // symlink_status looks at the entry itself; plain status would follow a link and call its
      // target a regular file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
      EXPECT_EQ(Contents(target), "theirs");
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.HasPart(entry.string() + (fifo ? " is a FIFO" : " is a symbolic link"))) << log.lines()[0].text;
      EXPECT_TRUE(log.HasPart(entry.string() + ".moved-")) << log.lines()[0].text;
    }
  }
}

TEST(FileAccess, ReplacingLeavesNoTemporaryFileAndRefusesANulInTheName) {
  TempFolder dir("ink_file_access");
  // The folder "sub" does not exist yet, so the first Replace has to create it.
  const std::string path = (dir.path() / "sub" / "shot.png").string();
  std::string why;
  ASSERT_TRUE(ink::FileAccess::Replace(path, "one", why)) << why;
  ASSERT_TRUE(ink::FileAccess::Replace(path, "two", why)) << why;
  EXPECT_EQ(Contents(path), "two");
  // Counts the folder's entries; a leftover temporary file would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "sub"), fs::directory_iterator()), 1);

  // The length 7 keeps the NUL and what follows it; without it the string would end at "x". A name
  // cut there would create "x" in the working directory, which the last check rules out.
  EXPECT_FALSE(ink::FileAccess::Replace(std::string("x\0y.png", 7), "three", why));
  EXPECT_EQ(why, "the file name holds a NUL character");
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

}  // namespace
