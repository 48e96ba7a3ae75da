// The store against what a player's disk does: a kill at any sync, a disk that fills
// after the open, and damage that leaves the file openable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "faulty_disk.h"
#include "store_files.h"

namespace {

using namespace store_test;

// How a forked child ended: killed, or its exit code.
struct Ending {
  bool killed = false;
  int code = 0;
};

Ending RunChild(const std::function<void()>& body) {
  pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A purchase: coins off, the skin owned and worn, as one step.
void Buy(ink::Store& s) {
  ink::StoreTransaction step(s);
  s.SetInt("game_coin", s.GetInt("game_coin") - 200);
  s.SetInt("skin_3", 1);
  s.SetInt("game_skin", 3);
}

TEST(SqliteStoreFaults, AStepKilledAtAnySyncIsKeptWholeOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    ink::SqliteStore s(path);
    s.SetInt("game_coin", 1000);
  }
  int kills = 0;
  for (int sync = 1; sync < 20; ++sync) {
    SCOPED_TRACE("killed before sync " + std::to_string(sync));
    const Ending end = RunChild([&] {
      test::FaultyDisk disk;
      ink::SqliteStore s(path);
      disk.KillBeforeSync(disk.syncs() + sync);
      Buy(s);
      s.Flush();
    });
    ink::SqliteStore s(path);
    const int coins = s.GetInt("game_coin");
    if (coins == 1000) {
      EXPECT_FALSE(s.HasKey("skin_3"));
      EXPECT_FALSE(s.HasKey("game_skin"));
    } else {
      EXPECT_EQ(coins, 800);
      EXPECT_EQ(s.GetInt("skin_3"), 1);
      EXPECT_EQ(s.GetInt("game_skin"), 3);
    }
    if (!end.killed) {
      EXPECT_EQ(coins, 800) << "a run that ended saved its step";
      break;
    }
    ++kills;
    s.DeleteAll();  // the next try starts from the same values
    s.SetInt("game_coin", 1000);
  }
  EXPECT_GE(kills, 2) << "the step syncs more than once, so kills land inside it";
}

// A disk that fills after the open: the session keeps its values, says so once, and
// saves them all when space returns, at the next save or by the retry alone.
TEST(SqliteStoreFaults, AFullDiskKeepsTheSessionsValuesSaysSoOnceAndSavesThemWhenSpaceReturns) {
  struct Case {
    const char* name;
    std::function<void(ink::SqliteStore&)> afterSpaceReturns;
  };
  const Case cases[] = {
      {"the next save", [](ink::SqliteStore& s) { s.Flush(); }},
      // The retry comes two seconds later; a busy machine may take longer to run it.
      {"the retry without a new write",
       [](ink::SqliteStore& s) {
         for (int i = 0; i < 400 && s.saveProblem() != ""; ++i) usleep(50'000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    test::FaultyDisk disk;
    ink::LogCapture log;
    ink::SqliteStore s(path);
    ASSERT_TRUE(s.persistent());
    s.SetInt("level_0", 3);
    s.SetInt("gone", 1);
    s.Flush();

    disk.SetFull(true);
    s.SetInt("pass_level", 1);
    s.SetInt("level_0", 2);
    s.Flush();
    EXPECT_EQ(s.saveProblem(), "the disk is full");
    Buy(s);
    s.DeleteKey("gone");
    s.Flush();
    EXPECT_EQ(s.GetInt("pass_level"), 1) << "kept for the session";
    EXPECT_EQ(s.GetInt("game_coin"), -200);
    ASSERT_EQ(log.lines().size(), 1u) << "said once";
    EXPECT_TRUE(log.HasPart("the disk is full")) << log.lines()[0].text;
    EXPECT_TRUE(log.HasPart(path));

    disk.SetFull(false);
    c.afterSpaceReturns(s);
    EXPECT_EQ(s.saveProblem(), "");
    EXPECT_TRUE(log.HasPart("saved again"));
    EXPECT_EQ(Sql(path, "SELECT key, value FROM prefs ORDER BY key"),
              "game_coin|-200\ngame_skin|3\nlevel_0|2\npass_level|1\nskin_3|1\n");
  }
}

// A disk already full at the start: the session starts from the player's values, says
// once that they cannot be saved, and saves them once space returns.
TEST(SqliteStoreFaults, ADiskFullAtTheStartKeepsThePlayersValuesAndSavesWhenSpaceReturns) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  Sql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('game_coin', 310);");
  test::FaultyDisk disk;
  disk.SetFull(true);
  ink::LogCapture log;
  ink::SqliteStore s(path);
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.GetInt("game_coin"), 310);
  s.SetInt("game_coin", 315);
  s.Flush();
  EXPECT_EQ(s.saveProblem(), "the disk is full");
  EXPECT_EQ(log.lines().size(), 1u);
  disk.SetFull(false);
  s.Flush();
  EXPECT_EQ(Sql(path, "SELECT value FROM prefs WHERE key = 'game_coin'"), "315\n");
}

// A store of a player some levels in, with the index the key lookups use.
void PlayedStore(const std::string& path) {
  Sql(path,
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 149)"
      " INSERT INTO prefs SELECT 'level_' || i, i % 4 FROM n;"
      "INSERT INTO prefs VALUES('pass_level', 5), ('game_coin', 310);");
}

// Overwrites the byte at `offset` from the start (or from the end when negative).
void PokeByte(const std::string& path, long offset, auto&& change) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(offset, offset < 0 ? std::ios::end : std::ios::beg);
  const std::streampos at = f.tellg();
  char c = 0;
  f.read(&c, 1);
  c = static_cast<char>(change(static_cast<unsigned char>(c)));
  f.seekp(at);
  f.write(&c, 1);
}

// The first byte of the text `needle` inside page `page` (1-based) of the file.
long FindInPage(const std::string& path, int page, const std::string& needle) {
  const std::string bytes = ReadAll(path);
  const size_t start = static_cast<size_t>(page - 1) * 4096;
  const size_t at = bytes.substr(start, 4096).find(needle);
  return at == std::string::npos ? -1 : static_cast<long>(start + at);
}

int RootPage(const std::string& path, const std::string& type) {
  return std::stoi(Sql(path, "SELECT rootpage FROM sqlite_master WHERE type = '" + type + "'"));
}

TEST(SqliteStoreFaults, DamageThatStillOpensIsFoundAndMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"a flipped byte in the index",
       [](const std::string& p) {
         PokeByte(p, FindInPage(p, RootPage(p, "index"), "pass_level") + 5, [](int c) { return c ^ 0x01; });
       }},
      {"a key of the table changed into another one",
       [](const std::string& p) {
         PokeByte(p, FindInPage(p, RootPage(p, "table"), "level_149") + 8, [](int) { return '8'; });
       }},
      {"two flipped bits",
       [](const std::string& p) {
         const long at = FindInPage(p, RootPage(p, "index"), "level_100");
         PokeByte(p, at + 6, [](int c) { return c ^ 0x02; });
         PokeByte(p, at + 7, [](int c) { return c ^ 0x10; });
       }},
      {"the last byte cut off",
       [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    PlayedStore(path);
    c.damage(path);
    ink::LogCapture log;
    {
      ink::SqliteStore s(path);
      EXPECT_TRUE(s.persistent());
      EXPECT_FALSE(s.HasKey("level_3")) << "a fresh store";
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.HasPart("kept it as " + path + ".corrupt-")) << log.lines()[0].text;
  }
}

TEST(SqliteStoreFaults, AJournalLeftByAnOlderCopyIsNotPlayedIntoTheStoreSilently) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PlayedStore(path);
  // An older copy's journal: made by a writer killed in the middle of its transaction.
  const std::string older = dir.File("older.db");
  Sql(older, "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
             " INSERT INTO t SELECT randomblob(300) FROM n;");
  RunChild([&] {
    sqlite3* db = nullptr;
    sqlite3_open(older.c_str(), &db);
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE t SET x = randomblob(300);", nullptr, nullptr, nullptr);
    raise(SIGKILL);
  });
  ASSERT_TRUE(std::filesystem::exists(older + "-journal"));
  std::filesystem::rename(older + "-journal", path + "-journal");

  ink::LogCapture log;
  ink::SqliteStore s(path);
  EXPECT_TRUE(s.persistent());
  if (s.GetInt("pass_level") == 5) {
    EXPECT_TRUE(log.lines().empty()) << "the store came through whole";
  } else {
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.HasPart(".corrupt-")) << log.lines()[0].text;
  }
}

}  // namespace
