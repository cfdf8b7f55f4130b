#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/StoreFile.h"

extern char** environ;

using testing_support::readFile;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRides = 40;  // the sanitizer build runs the same rides, fewer of them
#else
constexpr int kRides = 200;
#endif
constexpr int kAtOnce = 4;
constexpr int kWalletBefore = 300;

// A free ride held at full throttle: the crash, its continue offer taken by a video (and home
// from the pause menu, when it continued), the results and their video pressed three times (once while the first plays). What the ads do
// is drawn per ride: fill, failed shows, videos closed early.
const char* const kScript =
    "at 6.5\n"
    "press Accelnow\n"
    "wait-for watchvideobuttonclicked within 60\n"
    "click watchvideobuttonclicked\n"
    "wait 10\n"
    "press Accelnow if-shown       # full throttle again after a continue\n"
    "wait 2\n"
    "click Showpauseset if-shown   # home from the pause menu, if the ride went on\n"
    "click Homeclicked if-shown\n"
    "wait-for Nextbuttonclicked within 10\n"
    "click watchvideoRewardclicked\n"
    "wait 2\n"
    "click watchvideoRewardclicked\n"
    "wait 5\n"
    "click watchvideoRewardclicked\n"
    "wait 5\n"
    "quit\n";

struct Ride {
  std::filesystem::path data;
  std::string log;
  std::vector<std::string> args;
  std::optional<double> killAfter;  // wall seconds
  pid_t pid = 0;
  std::chrono::steady_clock::time_point started;
  bool done = false;
};

std::string drawAds(std::mt19937& random) {
  const char* const fills[] = {"0", "0.5", "1"};
  const char* const chances[] = {"0", "0.3", "0.6"};
  std::string items;
  for (const char* network : {"admob", "ironsource", "vantor"})
    items += std::string(network) + ".fill=" + fills[random() % 3] + "," + network + ".showfail=" +
             chances[random() % 2] + "," + network + ".early=" + chances[random() % 3] + ",";
  return items + "all.latency=0.5,all.rewarded=4,all.interstitial=3";
}

bool spawn(Ride& ride) {
  std::vector<char*> argv;
  for (auto& a : ride.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawn(&ride.pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  ride.started = std::chrono::steady_clock::now();
  return failed == 0;
}

// Runs every ride, a few at a time; a ride with a kill time gets SIGKILL then, unless it ended.
void runAll(std::vector<Ride>& rides) {
  std::size_t next = 0;
  std::vector<Ride*> running;
  while (next < rides.size() || !running.empty()) {
    while (running.size() < kAtOnce && next < rides.size()) {
      if (spawn(rides[next])) running.push_back(&rides[next]);
      ++next;
    }
    for (Ride* r : running) {
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - r->started).count();
      if (r->killAfter && wall >= *r->killAfter) kill(r->pid, SIGKILL);
      int status = 0;
      if (waitpid(r->pid, &status, WNOHANG) == r->pid) r->done = true;
    }
    std::erase_if(running, [](const Ride* r) { return r->done; });
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// What the log says was paid: the completed payments, and one begun but not finished.
struct Payments {
  long long paid = 0;
  long long pending = 0;
  int ridePayouts = 0;
  int videoPayouts = 0;
  int videosWatchedAtResults = 0;
};

Payments readPayments(const std::string& log) {
  Payments p;
  std::istringstream lines(log);
  std::string line;
  bool results = false;
  while (std::getline(lines, line)) {
    long long n = 0;
    if (std::sscanf(line.c_str(), "wallet: paying %lld", &n) == 1) p.pending = n;
    if (std::sscanf(line.c_str(), "wallet: paid %lld", &n) == 1) {
      p.paid += n;
      p.pending = 0;
      if (line.find("for the ride") != std::string::npos) {
        ++p.ridePayouts;
        results = true;
      } else {
        ++p.videoPayouts;
      }
    }
    // A rewarded video watched to its end, whichever network played it.
    const bool watched = line.find("HandleRewardBasedVideoRewarded event received") != std::string::npos ||
                         line.find("IronSource Reward video rewarded event") != std::string::npos ||
                         line.find("Vantor Reward Ad Finished") != std::string::npos;
    if (watched && results) ++p.videosWatchedAtResults;
  }
  return p;
}

}  // namespace

TEST(AdSoak, RandomAdOutcomesAndKillsNeverPayTwiceOrLoseAPayment) {
  TempDir dir;
  const std::string script = dir.write("ride.txt", kScript);
  std::mt19937 random(20261225);
  std::vector<Ride> rides(kRides);
  for (int i = 0; i < kRides; ++i) {
    Ride& r = rides[static_cast<std::size_t>(i)];
    r.data = dir / ("data" + std::to_string(i));
    engine::Prefs::open(r.data)->setInt("CarsTotalcash", kWalletBefore);
    r.log = (dir / ("log" + std::to_string(i) + ".txt")).string();
    r.args = {LANESPLIT_BINARY, "--headless", "--ride", "free", "--seed", std::to_string(100 + i), "--data-dir",
              r.data.string(), "--script", script, "--max-seconds", "300", "--log", r.log, "--ads", drawAds(random)};
    // Every other ride is killed at some moment of its run (a whole ride takes about half a second).
    if (i % 2 == 1) r.killAfter = std::uniform_real_distribution<double>(0.0, 0.5)(random);
  }
  runAll(rides);
  int killedMidPayment = 0, paidVideos = 0;
  for (int i = 0; i < kRides; ++i) {
    const Ride& r = rides[static_cast<std::size_t>(i)];
    StoreFile store(r.data);
    ASSERT_TRUE(store.open()) << i;
    ASSERT_EQ(store.integrity(), "ok") << i;
    const long long wallet = store.intValue("CarsTotalcash").value_or(-1);
    const Payments p = readPayments(readFile(r.log));
    const long long paid = kWalletBefore + p.paid;
    EXPECT_TRUE(wallet == paid || (p.pending > 0 && wallet == paid + p.pending))
        << "ride " << i << ": wallet " << wallet << ", logged " << paid << " (+" << p.pending << " pending)";
    EXPECT_LE(p.ridePayouts, 1) << i;
    killedMidPayment += p.pending > 0;
    paidVideos += p.videoPayouts;
    // A ride that ran to its end paid every video watched at its results, once each.
    if (!r.killAfter) {
      EXPECT_EQ(p.ridePayouts, 1) << i;
      EXPECT_EQ(p.videoPayouts, p.videosWatchedAtResults) << i;
    }
  }
  std::printf("ad soak: %d rides, %d results videos paid, %d killed between the two log lines of a payment\n",
              kRides, paidVideos, killedMidPayment);
}
