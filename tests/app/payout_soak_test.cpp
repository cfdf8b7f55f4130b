#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

constexpr int kWalletBefore = 500;

// A first mission ridden to its results by the autopilot through the traffic, which pays its
// coins and its reward.
struct SoakRide {
  TempDir dir;
  std::string script = dir.write("hold.txt", "at 6.5\npress Accelnow\n");

  std::filesystem::path prepare(int trial) const {
    auto data = dir / ("data" + std::to_string(trial));
    auto prefs = engine::Prefs::open(data);
    prefs->setInt("CarsTotalcash", kWalletBefore);
    prefs->setInt("CarsTotalchallengesunlocked", 1);
    return data;
  }

  // Runs the ride; kills it with SIGKILL after `killAfter` unless it ends first. The wall time.
  double run(const std::filesystem::path& data, std::optional<std::chrono::microseconds> killAfter) const {
    return testing_support::runLanesplitKilledAfter(
        {"--headless", "--ride", "mission 1", "--seed", "11", "--data-dir", data.string(), "--script", script,
         "--max-seconds", "50", "--autopilot"},
        killAfter);
  }
};

}  // namespace

TEST(PayoutSoak, KillingARideAtAnyMomentLeavesASoundStoreAndTheWalletBeforeOrAfter) {
  SoakRide ride;
  // One whole ride gives the wallet after the payout and how long a ride takes.
  const auto reference = ride.prepare(0);
  const double wall = ride.run(reference, std::nullopt);
  ASSERT_GT(wall, 0.0);
  StoreFile done(reference);
  ASSERT_EQ(done.integrity(), "ok");
  const long long after = done.intValue("CarsTotalcash").value_or(-1);
  ASSERT_GT(after, kWalletBefore) << "the reference ride was not paid";
  ASSERT_EQ(done.intValue("CarsTotalchallengesunlocked").value_or(-1), 2);

  std::mt19937 random(20261223);
  std::uniform_real_distribution<double> moment(0.0, 1.2 * wall);
  int paid = 0;
  int unpaid = 0;
  constexpr int kTrials = 60;
  for (int trial = 1; trial <= kTrials; ++trial) {
    const auto data = ride.prepare(trial);
    ride.run(data, std::chrono::microseconds(static_cast<long long>(moment(random) * 1e6)));
    StoreFile store(data);
    ASSERT_TRUE(store.open()) << trial;
    ASSERT_EQ(store.integrity(), "ok") << trial;
    const long long wallet = store.intValue("CarsTotalcash").value_or(-1);
    const long long count = store.intValue("CarsTotalchallengesunlocked").value_or(-1);
    ASSERT_TRUE(wallet == kWalletBefore || wallet == after) << "trial " << trial << ": " << wallet;
    // The next mission opens with the payout, in the same commit.
    EXPECT_EQ(count, wallet == after ? 2 : 1) << trial;
    (wallet == after ? paid : unpaid) += 1;
  }
  RecordProperty("paid", paid);
  RecordProperty("unpaid", unpaid);
  std::printf("payout soak: %d killed before the payout, %d after, a ride %.3f s\n", unpaid, paid, wall);
}
