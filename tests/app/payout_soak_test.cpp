/*
 * Checks that a mission payout reaches the store whole or not at all, whenever the program is
 * killed. Each trial gets its own data folder seeded with 500 coins and one open mission, the same
 * ride is launched on it, and the store is then read back. Trial 0 has to be judged first: it
 * supplies the paid wallet that the later trials are compared with.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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
  // Written while the struct is being built, so dir must stay declared above script: members
  // initialise in declaration order.
  std::string script = dir.write("hold.txt", "at 6.5\npress Accelnow\n");

  std::filesystem::path prepare(int trial) const {
    auto data = dir / ("data" + std::to_string(trial));
    auto prefs = engine::Prefs::open(data);
    prefs->setInt("CarsTotalcash", kWalletBefore);
    prefs->setInt("CarsTotalchallengesunlocked", 1);
    return data;
  }

  std::vector<std::string> args(const std::filesystem::path& data) const {
    return {"--headless", "--ride", "mission 1", "--seed", "11", "--data-dir", data.string(), "--script", script,
            "--max-seconds", "50", "--autopilot"};
  }
};

}  // namespace

TEST(PayoutSoak, KillingARideAtAnyMomentLeavesASoundStoreAndTheWalletBeforeOrAfter) {
  SoakRide ride;
  long long after = -1;  // the wallet after the payout, from the whole ride
  int paid = 0;
  int unpaid = 0;
  const double wall = testing_support::killSoak(
      60, 20261223, {}, [&](int trial) { return ride.prepare(trial); }, [&](const auto& data) { return ride.args(data); },
      [&](int trial, const std::filesystem::path& data) {
        StoreFile store(data);
        ASSERT_TRUE(store.open()) << trial;
        ASSERT_EQ(store.integrity(), "ok") << trial;
        // A missing value becomes -1, which is below 500 and so fails the wallet check of trial 0.
        const long long wallet = store.intValue("CarsTotalcash").value_or(-1);
        const long long count = store.intValue("CarsTotalchallengesunlocked").value_or(-1);
        if (trial == 0) {
          after = wallet;
          ASSERT_GT(after, kWalletBefore) << "the whole ride was not paid";
          ASSERT_EQ(count, 2);
          // This return leaves only the callback, with after set for the trials that follow.
          return;
        }
        ASSERT_TRUE(wallet == kWalletBefore || wallet == after) << "trial " << trial << ": " << wallet;
        // The next mission opens with the payout, in the same commit.
        EXPECT_EQ(count, wallet == after ? 2 : 1) << trial;
        (wallet == after ? paid : unpaid) += 1;
      });
  RecordProperty("paid", paid);
  RecordProperty("unpaid", unpaid);
  std::printf("payout soak: %d killed before the payout, %d after, a ride %.3f s\n", unpaid, paid, wall);
}
