/*
 * Exercises the key-value stores, mostly the one kept in an SQLite file: typed reads and writes,
 * the on-disk format, and a file that is damaged, replaced by something else or not writable. Many
 * tests open a store in an inner scope so that its destructor closes the file, then inspect the
 * result through Sql, ReadAll or a second store. Log capture starts before the store is opened,
 * because opening is where these problems are found and reported. Writes made during a frame are
 * held until it ends, or until an open StoreTransaction does.
 */
#include "engine/store/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "store_files.h"

namespace {

namespace fs = std::filesystem;
using namespace store_test;

// The same rules hold for every kind of store.
void CheckTypeRules(ink::Store& s) {
  // The store must be empty on entry: these reads expect defaults, and the DeleteAll below wipes
  // everything.
  EXPECT_EQ(s.GetInt("absent"), 0);
  EXPECT_EQ(s.GetInt("absent", 25), 25);
  EXPECT_EQ(s.GetString("absent"), "");
  EXPECT_EQ(s.GetString("absent", "x"), "x");
  EXPECT_FALSE(s.HasKey("absent"));

  s.SetInt("n", -7);
  s.SetString("t", "2024-05-01 10:00:00");
  EXPECT_EQ(s.GetInt("n", 3), -7);
  EXPECT_EQ(s.GetString("t"), "2024-05-01 10:00:00");
  EXPECT_EQ(s.GetString("n", "def"), "def") << "a text read of an integer answers the default";
  EXPECT_EQ(s.GetInt("t", 9), 9) << "an integer read of a text answers the default";
  EXPECT_TRUE(s.HasKey("n"));

  s.SetInt("t", 4);  // an integer write replaces the text
  EXPECT_EQ(s.GetInt("t"), 4);
  EXPECT_EQ(s.GetString("t", "gone"), "gone");
  s.SetString("n", "12");  // and a text write replaces the integer
  EXPECT_EQ(s.GetInt("n", -1), -1);

  // The quotes, semicolon and newline would end or break a statement that had the key pasted into
  // it, so this passes only if the key is handled as data.
  const std::string awkward = "level_'; DROP TABLE prefs; --\n\"";
  s.SetInt(awkward, 3);
  EXPECT_EQ(s.GetInt(awkward), 3);

  s.DeleteKey("t");
  EXPECT_FALSE(s.HasKey("t"));
  EXPECT_TRUE(s.HasKey("n"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("n"));
  EXPECT_FALSE(s.HasKey(awkward));
  s.SetInt("after", 1);  // still usable after erase-all
  EXPECT_EQ(s.GetInt("after"), 1);
}

TEST(Store, TypeRulesDefaultsAndErase) {
  TempDir dir;
  ink::MemoryStore memory;
  ink::SqliteStore sqlite(dir.File("prefs.db"));
  // A store that had fallen back to memory would pass the same rules without touching SQLite.
  ASSERT_TRUE(sqlite.persistent());
  {
    SCOPED_TRACE("memory");
    CheckTypeRules(memory);
  }
  {
    SCOPED_TRACE("sqlite");
    CheckTypeRules(sqlite);
  }
}

TEST(SqliteStore, DeletingAllButSomeKeysKeepsThoseOnDisk) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    ink::SqliteStore s(path);
    s.SetInt("game_coin", 120);
    s.SetInt("music_on", 0);
    s.SetString("Ads_Inter_Time", "05/01/2024 10:00:00");
    // Keys to keep may be absent: never_set must be neither an error nor created. music_on holds 0
    // and must survive, since a zero is still a stored value.
    s.DeleteAllBut({"music_on", "Ads_Inter_Time", "never_set"});
    EXPECT_FALSE(s.HasKey("game_coin"));
    EXPECT_FALSE(s.HasKey("never_set"));
  }
  // typeof shows the storage class, so a number saved as text would fail even though its digits
  // match.
  EXPECT_EQ(Sql(path, "SELECT key, typeof(value), value FROM prefs ORDER BY key"),
            "Ads_Inter_Time|text|05/01/2024 10:00:00\nmusic_on|integer|0\n");
}

TEST(SqliteStore, KeepsValuesAcrossReopenInTheSharedFormat) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    ink::SqliteStore s(path);
    s.SetInt("game_coin", 120);
    s.SetString("Ads_Inter_Time", "05/01/2024 10:00:00");
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
  }
  EXPECT_EQ(Sql(path, "SELECT key, typeof(value), value FROM prefs ORDER BY key"),
            "Ads_Inter_Time|text|05/01/2024 10:00:00\ngame_coin|integer|120\n");
  // Only write-ahead mode is recorded in the file, so a new connection answering delete shows that
  // the store did not switch to it.
  EXPECT_EQ(Sql(path, "PRAGMA journal_mode"), "delete\n");
  EXPECT_FALSE(fs::exists(path + "-journal")) << "one file between writes";

  ink::SqliteStore again(path);
  EXPECT_EQ(again.GetInt("game_coin"), 120);
  EXPECT_EQ(again.GetString("Ads_Inter_Time"), "05/01/2024 10:00:00");
  EXPECT_FALSE(again.HasKey("gone"));
}

TEST(SqliteStore, AFlushedWriteSurvivesTheProcessBeingKilled) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child must end here and not return into the test runner, or the remaining tests would run
  // twice. Being killed also skips TempDir's destructor, which leaves the folder to the parent.
  if (child == 0) {
    ink::SqliteStore s(path);
    s.SetInt("pass_level", 41);
    s.SetString("Ads_Inter_Time", "now");
    s.Flush();
    raise(SIGKILL);  // no destructor, no close
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  ink::LogCapture log;
  ink::SqliteStore s(path);
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.GetInt("pass_level"), 41);
  EXPECT_EQ(s.GetString("Ads_Inter_Time"), "now");
  EXPECT_TRUE(log.lines().empty());
}

// Makes an SQLite file holding `schemaSql`.
std::function<void(const std::string&)> SqliteWith(std::string schemaSql) {
  // Captured by value, because the returned function outlives the parameter.
  return [schemaSql](const std::string& path) { Sql(path, schemaSql); };
}

// A real prefs file with one of its b-tree pages overwritten.
void DamagedPrefsFile(const std::string& path) {
  Sql(path,
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
      " INSERT INTO prefs SELECT 'level_' || i, i FROM n;");
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // With SQLite's default page size of 4096 this is byte 12388, 100 bytes into the fourth page,
  // and the 600 bytes stay inside it. The header page is untouched, so the file still opens as a
  // database and it takes an integrity check to notice.
  f.seekp(4096 * 3 + 100);
  f << std::string(600, '\xff');
}

TEST(SqliteStore, MovesABrokenFileAsideAndStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* problem;  // part of the error line
  };
  const Case cases[] = {
      {"garbage bytes", [](const std::string& p) { WriteAll(p, std::string(3000, '\x5a') + "not sqlite"); },
       "is not a usable database"},
      {"other schema", SqliteWith("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"),
       "no prefs table"},
      {"damaged page", DamagedPrefsFile, "integrity check"},
      {"prefs of another shape", SqliteWith("CREATE TABLE prefs(k INTEGER, v TEXT, extra);"), "another shape"},
      {"key not the primary key", SqliteWith("CREATE TABLE prefs(key TEXT, value);"), "another shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    c.make(path);
    const std::string original = ReadAll(path);

    ink::LogCapture log;
    {
      ink::SqliteStore s(path);
      ASSERT_TRUE(s.persistent());
      EXPECT_FALSE(s.HasKey("level_0"));
      s.SetInt("level_0", 2);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, ink::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
    EXPECT_TRUE(log.HasPart(path)) << log.lines()[0].text;
    EXPECT_TRUE(log.HasPart(c.problem)) << log.lines()[0].text;

    std::vector<fs::path> aside;
    for (const fs::path& e : dir.Entries())
      if (e.filename().string().rfind("prefs.db.corrupt-", 0) == 0) aside.push_back(e);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0].string()), original) << "the bad file is kept as it was";
    EXPECT_TRUE(log.HasPart(aside[0].string()));

    ink::SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("level_0"), 2);
  }
}

TEST(SqliteStore, NeverOverwritesAnEarlierCopyOfABrokenFile) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  ink::LogCapture log;
  // The second round puts garbage over the fresh store that the first one made. The store closes
  // at the end of each round, before the file is overwritten, and the texts differ so that the two
  // copies can be told apart.
  for (const char* bytes : {"first garbage, long enough to be no database header", "second garbage, just as bad a header"}) {
    WriteAll(path, bytes);
    ink::SqliteStore s(path);
    EXPECT_TRUE(s.persistent());
  }
  std::vector<std::string> kept;
  for (const fs::path& e : dir.Entries())
    if (e.filename().string().rfind("prefs.db.corrupt-", 0) == 0) kept.push_back(ReadAll(e.string()));
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], "first garbage, long enough to be no database header");
  EXPECT_EQ(kept[1], "second garbage, just as bad a header");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(SqliteStore, FallsBackToMemoryWhenNoFileCanBeMadeOrWritten) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> make;  // answers the store's path
  };
  const Case cases[] = {
      {"a file where the folder should be",
       [](const TempDir& dir) {
         // A plain file cannot act as a folder for any user, so this case works for root too, whom
         // permissions would not stop.
         WriteAll(dir.File("plain-file"), "x");
         return dir.File("plain-file/prefs.db");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = c.make(dir);
    ink::LogCapture log;
    ink::SqliteStore s(path);
    EXPECT_FALSE(s.persistent());
    s.SetInt("music_on", 1);  // still a working store for the run, without a line per write
    EXPECT_EQ(s.GetInt("music_on"), 1);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("music_on"));
    // Still one line after the writes and the erase above, so the fallback is reported once and
    // not per call.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.HasPart(path));
    EXPECT_TRUE(log.HasPart("keeping the values in memory for this run")) << log.lines()[0].text;
  }
}

// A link, a FIFO or a folder where the store or its journal should be is never opened
// through: it is moved aside with one line, and the store is a plain file again.
TEST(SqliteStore, WhatIsNotAFileInTheStoresPlaceIsMovedAside) {
  struct Case {
    const char* name;
    const char* entry;  // prefs.db or one of its side files
    std::function<void(const std::string& entry, const TempDir& outside)> make;
    const char* what;
  };
  const Case cases[] = {
      {"a FIFO as the journal", "prefs.db-journal", [](const std::string& e, const TempDir&) { mkfifo(e.c_str(), 0644); },
       "is a FIFO"},
      {"a folder as the journal", "prefs.db-journal",
       [](const std::string& e, const TempDir&) { fs::create_directory(e); }, "is a folder"},
      {"a link to another store", "prefs.db",
       [](const std::string& e, const TempDir& outside) {
         SqliteWith("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('x', 1);")(
             outside.File("other.db"));
         fs::create_symlink(outside.File("other.db"), e);
       },
       "is a symbolic link"},
      {"a dangling link", "prefs.db",
       [](const std::string& e, const TempDir& outside) { fs::create_symlink(outside.File("nothing.db"), e); },
       "is a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir, outside;
    const std::string path = dir.File("prefs.db");
    // For the side-file cases the database itself is valid, so the journal entry is the only thing
    // wrong.
    if (std::string(c.entry) != "prefs.db") SqliteWith("CREATE TABLE prefs(key TEXT PRIMARY KEY, value);")(path);
    c.make(dir.File(c.entry), outside);
    // Counted after the case is set up, so other.db is included. For the dangling link the count
    // is 0, and writing through the link would create nothing.db and raise it.
    const auto outsideBefore = outside.Entries().size();
    ink::LogCapture log;
    {
      ink::SqliteStore s(path);
      EXPECT_TRUE(s.persistent());
      s.SetInt("level_0", 2);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.HasPart(dir.File(c.entry) + " " + c.what)) << log.lines()[0].text;
    EXPECT_TRUE(log.HasPart("moved it aside")) << log.lines()[0].text;
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(ink::SqliteStore(path).GetInt("level_0"), 2);
    EXPECT_EQ(outside.Entries().size(), outsideBefore) << "nothing made outside the folder";
    // Only the link to another store makes this file. Its single row shows that level_0 did not go
    // through the link, which would have made the count 2.
    if (fs::exists(outside.File("other.db"))) {
      EXPECT_EQ(Sql(outside.File("other.db"), "SELECT count(*) FROM prefs"), "1\n");
    }
  }
}

// A read-only folder lets the file open and read, then fails every write (its journal
// cannot be made). Root writes anyway, so the check runs as an unprivileged user then.
TEST(SqliteStore, AReadOnlyFolderIsFoundAtOpenAndTheRunKeepsItsValuesInMemory) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  SqliteWith("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('coins', 7);")(path);
  // The file stays writable for everyone, so what stops the write is the folder, where no journal
  // can be created.
  fs::permissions(path, fs::perms::all);
  fs::permissions(dir.File(""), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Answers a message instead of using EXPECT, because a failure recorded in a forked child would
  // never reach the parent's results. An empty string means success.
  auto check = [&]() -> std::string {
    ink::LogCapture log;
    ink::SqliteStore s(path);
    s.SetInt("coins", 8);
    s.SetInt("level_0", 1);
    if (s.persistent()) return "the store claims to keep its values";
    if (s.GetInt("coins") != 8 || s.GetInt("level_0") != 1) return "the run lost its values";
    if (log.lines().size() != 1) return std::to_string(log.lines().size()) + " log lines instead of one";
    if (!log.HasPart(path) || !log.HasPart("cannot be written") || !log.HasPart("in memory"))
      return "unclear message: " + log.lines()[0].text;
    return "";
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(check(), "");
    return;
  }
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    // The group goes first: once the user is no longer root, changing it would be refused.
    std::string failure = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : "cannot drop root";
    (void)!::write(pipeFds[1], failure.data(), failure.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string failure;
  char buf[256];
  // read returns 0 only when every write end is closed, hence the close in the parent above.
  // Draining the pipe before waitpid also keeps the child from hanging on a full one.
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) failure.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // An empty pipe alone could also come from a child that crashed, so a normal exit is required
  // too.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(failure, "");
  fs::permissions(dir.File(""), fs::perms::owner_all);
}

// Commands whose stdout is JSON quieten the log; losing the store must still be heard.
TEST(SqliteStore, ItsProblemsReachStderrWhenTheLogIsQuiet) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteAll(path, std::string(3000, '\x5a'));
  ink::Log::SetQuiet(true);
  ::testing::internal::CaptureStderr();
  { ink::SqliteStore s(path); }
  const std::string err = ::testing::internal::GetCapturedStderr();
  ink::Log::SetQuiet(false);
  EXPECT_NE(err.find("started a fresh store"), std::string::npos) << err;
}

TEST(SqliteStore, AFramesWritesAreSavedAtItsEndAndAStepOverSeveralFramesWhenItEnds) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  ink::Engine engine;
  ink::SqliteStore s(path);
  // Flush alone does not end an open step: after the second frame this runs with the step open and
  // must still see only a and b.
  auto onDisk = [&] {
    s.Flush();
    return Sql(path, "SELECT key, value FROM prefs ORDER BY key");
  };
  std::string duringFrame;
  // Optional so that one frame can open the transaction and a later one end it. Declared after the
  // store, so it is destroyed before the store if the test stops early.
  std::optional<ink::StoreTransaction> step;
  engine.AddHook(ink::Phase::Tweens, 0, [&] {
    if (engine.frameCount() == 1) {
      s.SetInt("a", 1);
      s.SetInt("b", 2);
      usleep(20'000);  // time enough for a writer that had them
      duringFrame = Sql(path, "SELECT key, value FROM prefs ORDER BY key");
    } else if (engine.frameCount() == 2) {
      step.emplace(s);
      s.SetInt("game_coin", 5);
    } else if (engine.frameCount() == 3) {
      s.SetInt("skin_1", 1);
      // Ends the step begun a frame earlier; both of its writes, game_coin and skin_1, show up on
      // disk together at the next check.
      step.reset();
    }
  });
  engine.Frame();
  EXPECT_EQ(duringFrame, "") << "nothing leaves before the frame ends";
  EXPECT_EQ(onDisk(), "a|1\nb|2\n");
  engine.Frame();
  EXPECT_EQ(onDisk(), "a|1\nb|2\n") << "the open step waits through the frame's end";
  engine.Frame();
  EXPECT_EQ(onDisk(), "a|1\nb|2\ngame_coin|5\nskin_1|1\n");
}

TEST(Prefs, UsesMemoryUntilAFileIsOpened) {
  TempDir dir;
  // Prefs is shared by the whole process, so the test sets its starting state and does not rely on
  // what ran before.
  ink::Prefs::UseMemory();
  ink::Prefs::SetInt("sound_on", 1);
  EXPECT_EQ(ink::Prefs::GetInt("sound_on"), 1);
  EXPECT_NE(dynamic_cast<ink::MemoryStore*>(&ink::Prefs::Current()), nullptr);

  const std::string path = dir.File("data/prefs.db");  // the folder is made when absent
  ASSERT_TRUE(ink::Prefs::Open(path));
  EXPECT_FALSE(ink::Prefs::HasKey("sound_on")) << "the file starts empty";
  ink::Prefs::SetString("Ads_Inter_Time", "t");
  ink::Prefs::UseMemory();  // closes the file
  EXPECT_FALSE(ink::Prefs::HasKey("Ads_Inter_Time"));
  EXPECT_EQ(ink::SqliteStore(path).GetString("Ads_Inter_Time"), "t");
}

}  // namespace
