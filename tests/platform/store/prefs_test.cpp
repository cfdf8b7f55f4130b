/*
 * Exercises the key-value store from its API down to the SQLite file beneath it. Table-driven
 * tests write values, read them back as both kinds, then close and reopen the store so that the
 * answers must come from disk. Others prepare the file first (empty, shared, damaged, locked,
 * read-only) and check what open() does with it, what is logged, and that values stay usable from
 * memory when saving fails. Stores are closed by reset() or by leaving a block before the file is
 * opened again, and a LogCapture is started only after any setup whose messages should not count.
 */
#include "platform/store/Prefs.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "support/PrefsFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace prefs_testing;

// Defaults and kinds

using Write = std::pair<std::string, std::variant<int, std::string>>;

// One case: `writes` are applied in order to an empty store, then `key` is looked up once, read as
// an int and read as a text, whatever kind it holds.
struct KindCase {
  const char* name;
  std::vector<Write> writes;
  std::string key;
  bool has;
  std::optional<int> intDefault;  // nullopt: call without a default
  int wantInt;
  std::optional<std::string> textDefault;
  std::string wantText;
};

// Pasted into a statement, these two would close the quoted string and run as SQL; they must come
// back unchanged as a plain key and a plain value.
const std::string kSqlKey = "x'); DROP TABLE prefs; --";
const std::string kSqlText = "'; DELETE FROM prefs WHERE 1=1; --";
const std::string kUnicode = "Łukasz \xF0\x9F\x8F\x8D 東京 ü";
// The length is given because a string built from the bare literal would stop at the NUL and hold
// only "a".
const std::string kNulKey("a\0b", 3);
const std::string kNulText("x\0y", 3);

// Reading an int as text gives the default: speed 120 yields "d". The other way round, text counts
// if it is wholly an int: "5000" reads as 5000 despite the default 7, while " 12" and "1.5" give
// 7. So does "2147483648", which is one past INT_MAX.
const std::vector<KindCase> kKindCases = {
    {"missing key, no defaults", {}, "nope", false, std::nullopt, 0, std::nullopt, ""},
    {"missing key, given defaults", {}, "nope", false, 7, 7, "fallback", "fallback"},
    {"int read as text gives the text default", {{"speed", 120}}, "speed", true, 5, 120, "d", "d"},
    {"text read as int gives the int default", {{"name", "Ayla"}}, "name", true, -3, -3, "d", "Ayla"},
    {"int replaced by text", {{"k", 5}, {"k", "five"}}, "k", true, 9, 9, std::nullopt, "five"},
    {"text replaced by int", {{"k", "five"}, {"k", 5}}, "k", true, std::nullopt, 5, "d", "d"},
    {"last write wins", {{"k", 1}, {"k", 2}, {"k", 3}}, "k", true, std::nullopt, 3, std::nullopt, ""},
    {"zero is a value, not missing", {{"z", 0}}, "z", true, 99, 0, std::nullopt, ""},
    {"negative int", {{"n", -42}}, "n", true, std::nullopt, -42, std::nullopt, ""},
    {"INT_MIN", {{"lo", INT_MIN}}, "lo", true, 1, INT_MIN, std::nullopt, ""},
    {"INT_MAX", {{"hi", INT_MAX}}, "hi", true, 1, INT_MAX, std::nullopt, ""},
    {"empty text is a value", {{"e", ""}}, "e", true, 4, 4, "d", ""},
    {"empty key", {{"", 3}}, "", true, std::nullopt, 3, std::nullopt, ""},
    {"unicode text", {{"rider", kUnicode}}, "rider", true, std::nullopt, 0, std::nullopt, kUnicode},
    {"SQL-looking text", {{"motto", kSqlText}}, "motto", true, std::nullopt, 0, std::nullopt, kSqlText},
    {"key that looks like SQL", {{kSqlKey, 11}}, kSqlKey, true, std::nullopt, 11, std::nullopt, ""},
    {"key with quotes", {{"\"q\" 'q'", "v"}}, "\"q\" 'q'", true, std::nullopt, 0, std::nullopt, "v"},
    {"keys differ by case", {{"Best", 1}, {"best", 2}}, "Best", true, std::nullopt, 1, std::nullopt, ""},
    {"key with a NUL byte", {{kNulKey, 8}}, kNulKey, true, std::nullopt, 8, std::nullopt, ""},
    {"key cut at its NUL is another key", {{kNulKey, 8}}, "a", false, std::nullopt, 0, std::nullopt, ""},
    {"text with a NUL byte", {{"t", kNulText}}, "t", true, std::nullopt, 0, std::nullopt, kNulText},
    {"text of a whole number read as int counts", {{"cash", "5000"}}, "cash", true, 7, 5000, "d", "5000"},
    {"text of a negative number read as int", {{"cash", "-40"}}, "cash", true, 7, -40, std::nullopt, "-40"},
    {"text of a number past int read as int", {{"cash", "2147483648"}}, "cash", true, 7, 7, "d", "2147483648"},
    {"text with a space is no number", {{"cash", " 12"}}, "cash", true, 7, 7, "d", " 12"},
    {"text of a fraction is no whole number", {{"cash", "1.5"}}, "cash", true, 7, 7, "d", "1.5"},
};

// Order matters: a later write to the same key replaces the earlier one, even across kinds.
void applyWrites(Prefs& prefs, const std::vector<Write>& writes) {
  for (const auto& [name, value] : writes) {
    // A default-constructed view has a null data pointer; it must still mean the empty key.
    const std::string_view key = name.empty() ? std::string_view() : std::string_view(name);
    // get_if returns null when the variant holds a text, so the std::get in the else branch always
    // finds a string.
    if (const int* number = std::get_if<int>(&value))
      prefs.setInt(key, *number);
    else
      prefs.setString(key, std::get<std::string>(value));
  }
}

// A nullopt default selects the call without a default argument, so the built-in 0 and "" are
// tested as well as given ones.
void expectReads(const Prefs& prefs, const KindCase& c) {
  EXPECT_EQ(prefs.hasKey(c.key), c.has);
  EXPECT_EQ(c.intDefault ? prefs.getInt(c.key, *c.intDefault) : prefs.getInt(c.key), c.wantInt);
  EXPECT_EQ(c.textDefault ? prefs.getString(c.key, *c.textDefault) : prefs.getString(c.key), c.wantText);
}

TEST(PrefsKinds, TableOfCasesInMemoryOnFileAndAfterReopen) {
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE(c.name);
    auto memory = Prefs::inMemory();
    applyWrites(*memory, c.writes);
    EXPECT_TRUE(memory->path().empty());
    EXPECT_FALSE(memory->persistent());
    {
      SCOPED_TRACE("in memory");
      expectReads(*memory, c);
    }

    // Declared ahead of the stores, the folder is destroyed after them, so it outlives both. The
    // capture starts here, after the in-memory reads, and covers only the file-backed stores.
    TempFolder folder;
    LogCapture log;
    auto onFile = Prefs::open(folder.root());
    applyWrites(*onFile, c.writes);
    {
      SCOPED_TRACE("on file");
      expectReads(*onFile, c);
    }
    // Closes the first store, so the reopened one has to get its values from the file.
    onFile.reset();
    auto reopened = Prefs::open(folder.root());
    {
      SCOPED_TRACE("reopened");
      expectReads(*reopened, c);
    }
    // Reading a key as the other kind is a fault worth a line; nothing else is.
    for (const auto& line : log.lines()) EXPECT_TRUE(line.text.find("but is read as") != std::string::npos) << line.text;
  }
}

TEST(PrefsKinds, AReadOfTheWrongKindIsLoggedOnceAsAnErrorNamingTheKeyNotTheValue) {
  struct Case {
    const char* name;
    Write write;
    bool readAsInt;
    const char* line;
  };
  const Case cases[] = {
      {"text read as int", {"CarsTotalcash", "5000"}, true,
       "prefs: \"CarsTotalcash\" holds a text but is read as an int; its number counts"},
      {"word read as int", {"CarsTotalcash", "plenty"}, true,
       "prefs: \"CarsTotalcash\" holds a text but is read as an int; the default counts"},
      {"int read as text", {"Carsunlocked", 5000}, false,
       "prefs: \"Carsunlocked\" holds an int but is read as a text; the default counts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prefs = Prefs::inMemory();
    // The write comes before the capture starts, so the single line counted below can only stem
    // from the reads.
    applyWrites(*prefs, {c.write});
    LogCapture log;
    // Three reads of the same key must still give one line, not three.
    for (int read = 0; read < 3; ++read) c.readAsInt ? (void)prefs->getInt(c.write.first) : (void)prefs->getString(c.write.first);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
    EXPECT_EQ(log.lines()[0].text, c.line);
    // The message may name the key but not what it holds, whether that is a number or a word.
    EXPECT_FALSE(logMentions(log, "5000"));
    EXPECT_FALSE(logMentions(log, "plenty"));
  }
}

// The file

TEST(PrefsFile, CreatesNestedFolderAndKeepsValuesAcrossReopens) {
  TempFolder folder;
  // None of the three levels exists yet, so open() has to create the whole chain.
  const fs::path dataDir = folder.root() / "a" / "b" / "lanesplit";
  {
    auto prefs = Prefs::open(dataDir);
    EXPECT_EQ(prefs->path(), dataDir / "prefs.sqlite3");
    EXPECT_TRUE(prefs->persistent());
    prefs->setInt("best", 1200);
    prefs->setString("rider", "Mo");
    prefs->setInt("volume", 80);
  }
  {
    auto prefs = Prefs::open(dataDir);
    EXPECT_EQ(prefs->getInt("best"), 1200);
    EXPECT_EQ(prefs->getString("rider"), "Mo");
    prefs->setInt("best", 1500);
    // Changes the kind of a key stored as an int by an earlier session. After the next reopen the
    // text must be the only value left: "loud" is no number, so the int read gives its default,
    // -1.
    prefs->setString("volume", "loud");
  }
  auto prefs = Prefs::open(dataDir);
  EXPECT_EQ(prefs->getInt("best"), 1500);
  EXPECT_EQ(prefs->getString("rider"), "Mo");
  EXPECT_EQ(prefs->getString("volume"), "loud");
  EXPECT_EQ(prefs->getInt("volume", -1), -1);
}

TEST(PrefsFile, WritesTheDocumentedTableInWalMode) {
  TempFolder folder;
  auto prefs = Prefs::open(folder.root());
  prefs->setInt("laps", -7);
  prefs->setString("name", "12");  // digits stay text
  // SQLite keeps the text of the CREATE statement, so this comparison is exact: even a change of
  // spacing in the statement the store issues fails here.
  EXPECT_EQ(querySql(folder.file(), "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
            (std::vector<std::vector<std::string>>{
                {"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
                 "('int','text')), value NOT NULL)"}}));
  // The value column has no declared type, so SQLite converts nothing and typeof shows how each
  // value was bound: -7 as an integer, "12" as text.
  EXPECT_EQ(querySql(folder.file(), "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::vector<std::string>>{{"laps", "int", "integer", "-7"},
                                                   {"name", "text", "text", "12"}}));
  // WAL mode is recorded in the database file itself, so a query made by path sees it too.
  EXPECT_EQ(querySql(folder.file(), "PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
}

// The same table the store creates for itself, with a closing semicolon so that more statements
// can be appended.
const std::string kOurTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','text')), "
    "value NOT NULL);";

TEST(PrefsFile, SoundFilesAreUsedInPlace) {
  struct Case {
    const char* name;
    std::string sql;  // run on the file first; empty: a zero-byte file
    bool hasScores;   // the other program's table must be left as it was
    int old;          // what "old" reads afterwards
  };
  const std::string scores = "CREATE TABLE scores(x); INSERT INTO scores VALUES(41);";
  // A zero-byte file is a valid, empty SQLite database, so it counts as sound and "old" reads as
  // 0. In the second case the other table is accepted because ours already stands beside it.
  const std::vector<Case> cases = {
      {"empty file", "", false, 0},
      {"our table beside others", scores + kOurTable + "INSERT INTO prefs VALUES('old', 'int', 3);", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.sql.empty())
      writeBytes(folder.file(), "");
    else
      runSql(folder.file(), c.sql);
    LogCapture log;
    {
      auto prefs = Prefs::open(folder.root());
      EXPECT_TRUE(prefs->persistent());
      prefs->setInt("new", 5);
    }
    EXPECT_TRUE(damagedCopies(folder.root()).empty());
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    auto prefs = Prefs::open(folder.root());
    EXPECT_EQ(prefs->getInt("new"), 5);
    EXPECT_EQ(prefs->getInt("old"), c.old);
    if (c.hasScores) {
      EXPECT_EQ(querySql(folder.file(), "SELECT x FROM scores"),
                (std::vector<std::vector<std::string>>{{"41"}}));
    }
  }
}

// Damaged and foreign files

TEST(PrefsDamaged, IsMovedAsideUntouchedAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::string bytes;  // the file's contents, or when empty what sql makes of it
    std::string sql;
  };
  const std::string row = "INSERT INTO prefs VALUES";
  const std::vector<Case> cases = {
      {"random bytes", randomBytes(8192, 7), ""},
      {"sqlite header then garbage", std::string("SQLite format 3\0", 16) + randomBytes(4080, 9), ""},
      {"prefs table of another shape", "", "CREATE TABLE prefs(name TEXT, v REAL); " + row + "('a', 1.5);"},
      {"prefs is a view", "", "CREATE VIEW prefs AS SELECT 1 AS key;"},
      {"int row holding text", "", kOurTable + row + "('k','int','12');"},
      {"int row out of 32-bit range", "", kOurTable + row + "('k','int',5000000000);"},
      {"text row holding a blob", "", kOurTable + row + "('k','text',x'00ff');"},
      {"unknown kind", "", "PRAGMA ignore_check_constraints=ON;" + kOurTable + row + "('k','float',1.5);"},
      {"null key", "", kOurTable + row + "(NULL,'int',1);"},
      // Another program's database is not adopted: the game's table would be added to it.
      {"another program's tables only", "", "CREATE TABLE scores(x); INSERT INTO scores VALUES(41);"},
      {"another program's view only", "", "CREATE VIEW totals AS SELECT 41 AS x;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.sql.empty())
      writeBytes(folder.file(), c.bytes);
    else
      runSql(folder.file(), c.sql);
    // Taken after the setup and before open(). The non-empty check keeps the byte comparison below
    // from passing on two empty strings.
    const std::string original = readBytes(folder.file());
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
      auto prefs = Prefs::open(folder.root());
      const auto copies = damagedCopies(folder.root());
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(readBytes(copies[0]), original);
      // Both paths must be logged: where the file was and where it went.
      EXPECT_TRUE(log.containsError(folder.file().string()));
      EXPECT_TRUE(log.containsError(copies[0].string()));

      EXPECT_TRUE(prefs->persistent());
      // Several cases put a "k" row in the old file; none of it may be carried into the new store.
      EXPECT_FALSE(prefs->hasKey("k"));
      prefs->setInt("k", 77);
    }
    auto prefs = Prefs::open(folder.root());
    EXPECT_EQ(prefs->getInt("k"), 77);
    // The second open finds a sound file, so the count of copies stays at one.
    EXPECT_EQ(damagedCopies(folder.root()).size(), 1u);
  }
}

TEST(PrefsDamaged, JournalsMoveWithTheFileAndEarlierCopiesAreKept) {
  TempFolder folder;
  const std::string firstMain = randomBytes(4096, 1);
  const std::string firstWal = randomBytes(2048, 2);
  writeBytes(folder.file(), firstMain);
  // A leftover journal beside the new database would belong to the wrong file, so it has to move
  // along with the main one.
  writeBytes(folder.root() / "prefs.sqlite3-wal", firstWal);
  // The move happens inside open(); closing at once leaves a fresh, sound database for the next
  // step to overwrite.
  Prefs::open(folder.root()).reset();

  // Damaged again at once, usually within the same second: the first copy must survive.
  const std::string secondMain = randomBytes(4096, 3);
  writeBytes(folder.file(), secondMain);
  LogCapture log;
  auto prefs = Prefs::open(folder.root());
  prefs->setInt("ok", 1);
  prefs.reset();

  const auto copies = damagedCopies(folder.root());
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {readBytes(copies[0]), readBytes(copies[1])};
  std::vector<std::string> originals = {firstMain, secondMain};
  // Sorted on both sides because the order in which the copies are listed is not relied on.
  std::sort(contents.begin(), contents.end());
  std::sort(originals.begin(), originals.end());
  EXPECT_EQ(contents, originals);
  // Works out by content which copy came first; its journal must bear that copy's full name plus
  // "-wal".
  const fs::path firstCopy = readBytes(copies[0]) == firstMain ? copies[0] : copies[1];
  EXPECT_EQ(readBytes(firstCopy.string() + "-wal"), firstWal);
  // Checked while no store is open, since a database in WAL mode has a file of this name while in
  // use.
  EXPECT_FALSE(fs::exists(folder.root() / "prefs.sqlite3-wal"));
  EXPECT_EQ(Prefs::open(folder.root())->getInt("ok"), 1);
}

// Durability and failing writes

TEST(PrefsDurability, WriteSurvivesKillRightAfterItReturns) {
  TempFolder folder;
  // The pipe tells the parent when both writes have returned, so the kill comes after them without
  // any guessing at delays.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto prefs = Prefs::open(folder.root());
    prefs->setInt("best", 4242);
    prefs->setString("rider", "Kit");
    const char done = 'k';
    if (write(fds[1], &done, 1) != 1) _exit(2);
    // Keeps the child alive with its store still open. Were it to close the store first, the test
    // would show a clean shutdown instead of a kill.
    for (int i = 0; i < 600; ++i) sleep(1);  // killed long before this ends
    // _exit runs no destructors, so the child does not tear down its copy of `folder` or close the
    // store.
    _exit(3);
  }
  // With the parent's write end closed, read() returns 0 if the child dies early; otherwise it
  // would wait for ever.
  close(fds[1]);
  char byte = 0;
  const ssize_t got = read(fds[0], &byte, 1);
  close(fds[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, and with it any lock it held on the file. The assertions
  // come afterwards so that a failure leaves no process behind.
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1) << "the child did not finish its writes";
  ASSERT_TRUE(WIFSIGNALED(status));

  LogCapture log;
  auto prefs = Prefs::open(folder.root());
  EXPECT_EQ(prefs->getInt("best"), 4242);
  EXPECT_EQ(prefs->getString("rider"), "Kit");
  // What the killed process left on disk must be recovered as a normal database, not taken for
  // damage.
  EXPECT_TRUE(damagedCopies(folder.root()).empty());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST(PrefsWriteFailure, LockedFileKeepsValuesInMemoryAndRetriesLater) {
  TempFolder folder;
  auto prefs = Prefs::open(folder.root());
  prefs->setInt("a", 1);
  prefs->setString("token", "first");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's writes fail as busy until
  // the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    prefs->setInt("a", 2);
    prefs->setString("token", "secret-value-9000");
    EXPECT_TRUE(log.containsError("prefs: could not save \"a\": database is locked"));
    EXPECT_TRUE(log.containsError("prefs: could not save \"token\""));
    EXPECT_FALSE(logMentions(log, "secret-value-9000"));
    // The failed save must not undo the change: this session goes on reading the new value.
    EXPECT_EQ(prefs->getInt("a"), 2);
    EXPECT_EQ(prefs->getString("token"), "secret-value-9000");
  }
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // Setting the same values again must write them now, not assume they are on file.
  LogCapture log;
  prefs->setInt("a", 2);
  prefs->setString("token", "secret-value-9000");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  prefs.reset();
  auto reopened = Prefs::open(folder.root());
  EXPECT_EQ(reopened->getInt("a"), 2);
  EXPECT_EQ(reopened->getString("token"), "secret-value-9000");
}

TEST(PrefsWriteFailure, UnusableFolderRunsInMemory) {
  TempFolder folder;
  // A plain file stands where a folder is needed, so creating the path fails even for root, whom
  // file modes would not stop.
  writeBytes(folder.root() / "plain-file", "x");
  LogCapture log;
  auto prefs = Prefs::open(folder.root() / "plain-file" / "lanesplit");
  EXPECT_TRUE(log.containsError("prefs: could not create the data folder"));
  EXPECT_FALSE(prefs->persistent());
  EXPECT_TRUE(prefs->path().empty());
  prefs->setString("k", "v");
  EXPECT_EQ(prefs->getString("k"), "v");
}

TEST(PrefsWriteFailure, ReadOnlyFolderStillReadsAndKeepsNewValuesInMemory) {
  TempFolder folder;
  const fs::path dataDir = folder.root() / "data";
  {
    // The block closes the store before the modes change. On the last close SQLite folds the
    // journal into the main file, so the old values can be read from that file alone.
    auto prefs = Prefs::open(dataDir);
    prefs->setInt("best", 900);
    prefs->setString("rider", "Jo");
  }
  makeReadOnly(dataDir);

  // Root is not bound by file modes, so the body runs without those rights. It gathers failures as
  // text, which is judged outside; an empty optional means the rights could not be dropped, and
  // the test is skipped.
  const auto report = runUnprivileged([&]() -> std::string {
    std::string problems;
    auto check = [&](bool ok, const char* what) {
      if (!ok) problems += std::string(what) + "; ";
    };
    LogCapture log;
    auto prefs = Prefs::open(dataDir);
    // Falling back to memory must not mean starting empty: what the file holds is still loaded.
    check(prefs->getInt("best") == 900 && prefs->getString("rider") == "Jo", "old values unreadable");
    check(!prefs->persistent(), "claims to be persistent");
    check(log.containsError("read-only"), "no read-only error at open");
    prefs->setInt("best", 1000);
    prefs->setString("rider", "private-name-xyz");
    check(log.containsError("prefs: could not save \"best\": "), "failed save of best not logged");
    check(log.containsError("prefs: could not save \"rider\": "), "failed save of rider not logged");
    check(!logMentions(log, "private-name-xyz"), "a value was logged");
    check(prefs->getInt("best") == 1000 && prefs->getString("rider") == "private-name-xyz",
          "new values lost from memory");
    // A file that merely cannot be written is not damaged and has to stay where it is.
    check(damagedCopies(dataDir).empty(), "file was moved aside");
    return problems;
  });
  if (!report) GTEST_SKIP() << "could not drop root to make file modes count";
  EXPECT_EQ(*report, "");

  // Write access is given back so that the last open is an ordinary one. It must read 900: the
  // 1000 set above lived only in that store's memory.
  fs::permissions(dataDir, fs::perms(0755));
  fs::permissions(dataDir / "prefs.sqlite3", fs::perms(0644));
  auto prefs = Prefs::open(dataDir);
  EXPECT_EQ(prefs->getInt("best"), 900);
}

TEST(PrefsWriteFailure, DamagedFileInReadOnlyFolderIsLeftAlone) {
  TempFolder folder;
  const fs::path dataDir = folder.root() / "data";
  fs::create_directories(dataDir);
  const std::string garbage = randomBytes(4096, 5);
  writeBytes(dataDir / "prefs.sqlite3", garbage);
  // Renaming a file needs write access to its folder, so moving the damaged one aside must fail
  // here.
  makeReadOnly(dataDir);

  const auto report = runUnprivileged([&]() -> std::string {
    LogCapture log;
    auto prefs = Prefs::open(dataDir);
    prefs->setInt("k", 1);
    std::string problems;
    if (!log.containsError("could not be moved aside")) problems += "no error about the move; ";
    // With the file neither usable nor movable, the store has to carry on from memory and still
    // return what was just set.
    if (prefs->persistent() || prefs->getInt("k") != 1) problems += "not running from memory; ";
    return problems;
  });
  if (!report) GTEST_SKIP() << "could not drop root to make file modes count";
  EXPECT_EQ(*report, "");
  // The failed move must leave the bytes exactly as they were, with no half-made copy beside them.
  EXPECT_EQ(readBytes(dataDir / "prefs.sqlite3"), garbage);
  EXPECT_TRUE(damagedCopies(dataDir).empty());
}

// Where the data folder lives

// Puts an environment variable back as it was when the guard goes.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Copies the text, since later setenv calls may invalidate the pointer from getenv. A variable
    // that was not set leaves `saved_` empty, and the destructor then unsets it again.
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvGuard() { set(saved_); }
  // nullopt removes the variable, while "" sets it to an empty text; the cases below need both.
  void set(const std::optional<std::string>& value) {
    value ? setenv(name_, value->c_str(), 1) : unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(PrefsDefaultDataDir, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    fs::path want;
  };
  // XDG_DATA_HOME counts only when it is an absolute path. For "rel/data", "" or no value the
  // folder is built from HOME: /home/rider plus .local/share plus lanesplit.
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME wins", "/xdg/data", "/home/rider", "/xdg/data/lanesplit"},
      {"no XDG_DATA_HOME", std::nullopt, "/home/rider", "/home/rider/.local/share/lanesplit"},
      {"empty XDG_DATA_HOME", "", "/home/rider", "/home/rider/.local/share/lanesplit"},
      {"relative XDG_DATA_HOME is ignored", "rel/data", "/home/rider", "/home/rider/.local/share/lanesplit"},
  };
  // One pair of guards serves all the cases: each case overwrites both variables, and the values
  // from before the test return when it ends, even after a failure.
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xdg.set(c.xdg);
    home.set(c.home);
    EXPECT_EQ(Prefs::defaultDataDir(), c.want);
  }
}

}  // namespace
}  // namespace engine
