/*
 * Runs the real game through a scripted purchase, kills it at a random moment after the store's
 * charge, and checks that the next launch leaves the purchase applied exactly once. An unkilled
 * reference run comes first, because its time from charge to report sets the range the kill
 * moments are drawn from. Each trial has its own data folder, and that folder alone carries the
 * state from the killed process to the next launch. The test reads the store files after the
 * killed process has been reaped, so it sees what was really left on disk.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/purchases/StoreAccount.h"
#include "support/Program.h"
#include "support/StoreFile.h"

extern char** environ;

using testing_support::StoreFile;
using testing_support::TempDir;
using Clock = std::chrono::steady_clock;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 20;  // the sanitizers make every launch many times slower
#else
constexpr int kTrials = 60;
#endif

constexpr const char* kCharged = "store: charged lanesplit.allbikes";
constexpr const char* kFinished = "store: finished lanesplit.allbikes";
constexpr const char* kDelivered = "------------------ process purchase";

// Steps past each whole match, so overlapping matches are not counted twice: "aaaa" holds "aa" two
// times.
int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// A player buying every bike from the garage, as fast as the menus allow.
struct Purchase {
  TempDir dir;
  // Initialised through `dir`, so it must stay declared after it; members are built in declaration
  // order.
  std::string script = dir.write("buy.txt",
                                 "expect-log \"Menu ready\" within 15\n"
                                 "click ShowUpgradenow\n"
                                 "wait-for BuyClicked(1) within 3\n"
                                 "click BuyClicked(1)\n"
                                 "expect-log \"store: finished\" within 5\n"
                                 "wait 0.5\n"
                                 "quit\n");

  // A folder per trial number keeps one trial's purchase out of the next; number 0 serves the
  // reference run.
  std::filesystem::path prepare(int trial) const {
    auto data = dir / ("data" + std::to_string(trial));
    testing_support::markWelcomeGiftOffered(data);
    return data;
  }

  // Runs the purchase; from the moment the store has charged, waits `killAfter` and kills the
  // program with SIGKILL (unless it ended first). Returns the wall time from the charge to the
  // game's report, when the report was seen, or -1 when the charge never came.
  double run(const std::filesystem::path& data, std::optional<std::chrono::microseconds> killAfter) const {
    std::vector<std::string> args{LANESPLIT_BINARY, "--headless", "--seed", "5", "--data-dir", data.string(),
                                  "--store", "approve", "--script", script, "--max-seconds", "60",
                                  "--verbose"};  // the log lines it waits for reach stderr
    // These pointers refer into the strings of `args`, so `args` must not change until the spawn
    // is done. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's stdout is dropped and its stderr goes into the pipe, so the loop below reads the
    // log alone.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, and it takes argv[0] as a path
    // without searching PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end, or read() would never report end of file when the
    // game exits.
    close(pipeFds[1]);
    if (spawned != 0) {
      close(pipeFds[0]);
      return -1.0;
    }
    std::string seen;
    std::optional<Clock::time_point> charged;
    double reportAfter = -1.0;
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    while (Clock::now() < giveUp) {
      pollfd p{pipeFds[0], POLLIN, 0};
      // A silent pipe or an interrupted wait goes back to the deadline check, so a quiet program
      // is noticed within about 100 ms of `giveUp`.
      if (poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
      if (n <= 0) break;  // the program ended
      // The text is gathered across reads because a log line can arrive split between two of them.
      seen.append(buffer, static_cast<std::size_t>(n));
      // The clock starts when the test sees the line, slightly after the game wrote it; the kill
      // delay counts from the same moment.
      if (!charged && seen.find(kCharged) != std::string::npos) {
        charged = Clock::now();
        if (killAfter) {
          std::this_thread::sleep_for(*killAfter);
          kill(pid, SIGKILL);
          break;
        }
      }
      // The first sighting is kept. Charge and report may come in one read, so this check also
      // runs in the pass that set `charged`.
      if (charged && seen.find(kFinished) != std::string::npos && reportAfter < 0.0)
        reportAfter = std::chrono::duration<double>(Clock::now() - *charged).count();
    }
    // Without this, waitpid could block on a game that is still running. The pid stays reserved
    // until it is reaped, so signalling a child that has already ended cannot hit another process.
    if (!charged) kill(pid, SIGKILL);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!charged) return -1.0;
    // A killed run gives 0.0 whether or not the report came first, so trials are checked with >= 0
    // and the reference run with > 0.
    return killAfter ? 0.0 : reportAfter;
  }
};

// An account that cannot be opened comes back as an empty list, which fails the callers' size
// check of one.
std::vector<engine::StoreAccount::Purchase> accountOf(const std::filesystem::path& data) {
  std::string error;
  auto account = engine::StoreAccount::open(data, error);
  return account ? account->all() : std::vector<engine::StoreAccount::Purchase>{};
}

}  // namespace

TEST(PurchaseSoak, KilledBetweenTheChargeAndTheReportThePurchaseIsAppliedExactlyOnceAtTheNextLaunch) {
  Purchase purchase;
  // One whole purchase measures the time from the charge to the game's report.
  const double window = purchase.run(purchase.prepare(0), std::nullopt);
  ASSERT_GT(window, 0.0) << "the reference purchase never finished";

  // The fixed seed repeats the same sequence of draws, though where a kill lands still depends on
  // the machine's speed.
  std::mt19937 random(20261225);
  // The range reaches past the report so that both outcomes can occur. With a window of 0.1 s,
  // delays run from 0 to 0.152 s, and about two thirds fall before the report.
  std::uniform_real_distribution<double> moment(0.0, 1.5 * window + 0.002);
  int pending = 0;
  int finished = 0;
  for (int trial = 1; trial <= kTrials; ++trial) {
    const auto data = purchase.prepare(trial);
    ASSERT_GE(purchase.run(data, std::chrono::microseconds(static_cast<long long>(moment(random) * 1e6))),
              0.0)
        << "trial " << trial << ": killed before the charge";
    {
      // The braces end both objects before the account is opened again and the next launch starts.
      StoreFile prefs(data);
      StoreFile account(data, std::string(engine::StoreAccount::kFileName));
      ASSERT_EQ(prefs.integrity(), "ok") << trial;
      ASSERT_EQ(account.integrity(), "ok") << trial;
    }
    const auto before = accountOf(data);
    ASSERT_EQ(before.size(), 1u) << "trial " << trial << ": the charge was lost or doubled";
    // An incomplete entry was charged but not reported, so the next launch has to deliver it once;
    // a complete one must not be delivered again.
    const bool wasPending = !before[0].complete;
    (wasPending ? pending : finished) += 1;

    // The next launch.
    const auto next = testing_support::runLanesplit(
        {"--headless", "--data-dir", data.string(), "--store", "approve", "--max-seconds", "3"});
    EXPECT_EQ(occurrences(next.output, kDelivered), wasPending ? 1 : 0) << "trial " << trial;
    EXPECT_EQ(occurrences(next.output, "store: charged"), 0) << trial;
    StoreFile prefs(data);
    StoreFile account(data, std::string(engine::StoreAccount::kFileName));
    ASSERT_EQ(prefs.integrity(), "ok") << trial;
    ASSERT_EQ(account.integrity(), "ok") << trial;
    const auto after = accountOf(data);
    ASSERT_EQ(after.size(), 1u) << trial;
    EXPECT_TRUE(after[0].complete) << trial;
    // The goods must be the same in both cases, whether this launch or the killed one delivered
    // them.
    EXPECT_EQ(prefs.textValue("Carsunlocked").value_or(""), std::string(15, '1')) << trial;
    EXPECT_EQ(prefs.textValue("NoAds").value_or(""), "true") << trial;
    EXPECT_EQ(prefs.intValue("UpgradeUnlockedA").value_or(-1), 1) << trial;
  }
  RecordProperty("pending", pending);
  RecordProperty("finished", finished);
  std::printf("purchase soak: %d killed before the report, %d after; charge to report %.4f s\n", pending,
              finished, window);
  // If no kill landed in the window, the loop would have tested nothing but purchases that were
  // already complete.
  EXPECT_GT(pending, 0) << "no kill landed between the charge and the report";
}
