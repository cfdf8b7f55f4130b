// The store under attack: batches that must land whole, a second copy on one folder, journals
// left read-only by an earlier launch, and a disk that takes no more bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "support/PrefsFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace prefs_testing;
using Rows = std::vector<std::vector<std::string>>;

Rows stored(const fs::path& file) { return querySql(file, "SELECT key, value FROM prefs ORDER BY key"); }

// Collects what went wrong inside a child, for runInChild's report.
struct Problems {
  std::string text;
  void check(bool ok, const std::string& what) {
    if (!ok) text += what + "; ";
  }
};

bool mentions(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// --- batches ---

TEST(PrefsBatch, ReachesTheFileInOneCommitAfterTheOutermostCallEnds) {
  TempFolder folder;
  auto prefs = Prefs::open(folder.root());
  prefs->setInt("a", 1);
  Rows during;
  prefs->atomically([&] {
    prefs->setInt("a", 2);
    prefs->atomically([&] { prefs->setString("b", "two"); });
    EXPECT_EQ(prefs->getInt("a"), 2);  // reads see the batch at once
    during = stored(folder.file());
  });
  EXPECT_EQ(during, (Rows{{"a", "1"}}));
  EXPECT_EQ(stored(folder.file()), (Rows{{"a", "2"}, {"b", "two"}}));
}

TEST(PrefsBatch, ABatchThatCannotBeWrittenLeavesTheFileAsItWasAndNamesEveryKey) {
  TempFolder folder;
  auto prefs = Prefs::open(folder.root());
  prefs->atomically([&] {
    prefs->setInt("cash", 500);
    prefs->setString("mask", "100");
  });
  HeldFile other(folder.file());
  ASSERT_TRUE(other.held());
  LogCapture log;
  prefs->atomically([&] {
    prefs->setString("mask", "110");
    prefs->setInt("cash", 0);
  });
  EXPECT_TRUE(log.containsError("prefs: could not save \"mask\", \"cash\": database is locked"));
  EXPECT_TRUE(mentions(prefs->notice(), "Progress cannot be saved")) << prefs->notice();
  other.release();
  EXPECT_EQ(stored(folder.file()), (Rows{{"cash", "500"}, {"mask", "100"}}));
  // The next write that works takes the notice away.
  prefs->setInt("other", 1);
  EXPECT_EQ(prefs->notice(), "");
}

// --- a second copy of the game ---

TEST(PrefsFolderLock, ASecondStoreOnTheFolderReadsButNeverWrites) {
  TempFolder folder;
  auto first = Prefs::open(folder.root());
  first->setInt("CarsTotalcash", 5000);
  LogCapture log;
  {
    auto second = Prefs::open(folder.root());
    EXPECT_TRUE(second->inUseElsewhere());
    EXPECT_FALSE(second->persistent());
    EXPECT_TRUE(log.containsError("another copy of the game is using"));
    EXPECT_EQ(second->getInt("CarsTotalcash"), 5000);
    EXPECT_EQ(second->notice(), "Progress cannot be saved: another copy of the game is running.");
    second->setInt("CarsTotalcash", 5020);
    EXPECT_TRUE(log.containsError("prefs: could not save \"CarsTotalcash\": another copy"));
    first->setInt("CarsTotalcash", 5015);
  }
  EXPECT_EQ(stored(folder.file()), (Rows{{"CarsTotalcash", "5015"}}));
  first.reset();
  auto next = Prefs::open(folder.root());
  EXPECT_FALSE(next->inUseElsewhere());
  EXPECT_TRUE(next->persistent());
  EXPECT_EQ(next->notice(), "");
}

// --- journals left read-only ---

// A data folder the unprivileged child owns, holding a store with the wallet at 5000.
fs::path ownedStore(const TempFolder& folder) {
  const fs::path dataDir = folder.root() / "data";
  Prefs::open(dataDir)->setInt("CarsTotalcash", 5000);
  if (geteuid() == 0) {
    for (const fs::path& p : {dataDir, dataDir / "prefs.sqlite3", dataDir / "prefs.lock"})
      EXPECT_EQ(chown(p.c_str(), kUnprivilegedId, kUnprivilegedId), 0) << p;
  }
  return dataDir;
}

TEST(PrefsJournals, AStoreMadeWritableAgainSavesAtTheNextLaunchAndWithinTheRun) {
  struct Case {
    const char* name;
    bool relaunch;  // writable again at the next launch, or during the read-only run
  };
  for (const Case c : {Case{"at the next launch", true}, Case{"during the run", false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path dataDir = ownedStore(folder);
    const fs::path file = dataDir / "prefs.sqlite3";
    const auto report = runUnprivileged([&]() -> std::string {
      Problems p;
      fs::permissions(file, fs::perms(0444));
      auto prefs = Prefs::open(dataDir);
      p.check(!prefs->persistent() && mentions(prefs->notice(), "read-only"), "a read-only file not reported");
      struct stat wal {};
      p.check(stat((file.string() + "-wal").c_str(), &wal) == 0 && (wal.st_mode & 0222) == 0,
              "the read-only launch left no read-only -wal (nothing reproduced)");
      fs::permissions(file, fs::perms(0644));
      if (c.relaunch) {
        prefs.reset();
        prefs = Prefs::open(dataDir);
        p.check(prefs->persistent(), "not writable at the next launch");
      }
      LogCapture log;
      prefs->setInt("CarsTotalcash", 5018);
      p.check(!log.containsError("could not save"), "the payout was not saved");
      p.check(prefs->notice().empty(), "still says progress cannot be saved: " + prefs->notice());
      return p.text;
    });
    if (!report) GTEST_SKIP() << "could not drop root to make file modes count";
    EXPECT_EQ(*report, "");
    EXPECT_EQ(Prefs::open(dataDir)->getInt("CarsTotalcash"), 5018);
  }
}

// --- a full disk ---

// The file size limit makes every write past `bytes` fail as on a full disk, without a mount.
void limitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(PrefsFullDisk, AStoreThatCannotBeWrittenIsStillReadAndSaysSo) {
  struct Case {
    const char* name;
    bool fullAtOpen;  // full before the launch, or from the middle of the run
  };
  for (const Case c : {Case{"full before the launch", true}, Case{"full during the run", false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    Prefs::open(folder.root())->setInt("CarsTotalcash", 5018);
    const auto report = runInChild([&]() -> std::string {
      Problems p;
      rlimit original{};
      getrlimit(RLIMIT_FSIZE, &original);
      if (c.fullAtOpen) limitFileSize(1024);
      LogCapture log;
      auto prefs = Prefs::open(folder.root());
      p.check(prefs->getInt("CarsTotalcash") == 5018, "the stored wallet does not show");
      if (!c.fullAtOpen) limitFileSize(1024);
      prefs->setInt("CarsTotalcash", 5030);
      p.check(log.containsError("prefs: could not save \"CarsTotalcash\""), "the failed save was not logged");
      p.check(prefs->getInt("CarsTotalcash") == 5030, "the new wallet was lost from memory");
      p.check(mentions(prefs->notice(), "Progress cannot be saved"), "no notice: " + prefs->notice());
      if (!c.fullAtOpen) {
        // Room again: the next write is kept and the notice goes.
        setrlimit(RLIMIT_FSIZE, &original);
        prefs->setInt("CarsTotalcash", 5040);
        p.check(prefs->notice().empty(), "the notice stayed: " + prefs->notice());
      }
      return p.text;
    });
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, "");
    auto after = Prefs::open(folder.root());
    EXPECT_EQ(after->getInt("CarsTotalcash"), c.fullAtOpen ? 5018 : 5040);
    EXPECT_TRUE(damagedCopies(folder.root()).empty());
  }
}

}  // namespace
}  // namespace engine
