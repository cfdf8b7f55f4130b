#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "content/Bikes.h"
#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

constexpr int kWalletBefore = 200000;  // enough for every bike
constexpr int kGarageBikes = 15;       // positions of the bikes mask

// From the menu into the garage, buying every bike in turn as fast as the buttons allow, so a
// kill at a random moment of the run lands in the middle of the purchases more often than not.
std::string buyingScript() {
  std::string script = "expect-log \"Menu ready\" within 5\nclick ShowUpgradenow\nwait-for Nextbuttonclicked within 3\n";
  for (int bike = 1; bike < kGarageBikes; ++bike)
    script +=
        "click Nextbuttonclicked\nwait-for Purchasebikenow within 2\nclick Purchasebikenow\n"
        "wait-for Playbuttonclicked within 2\n";
  return script + "quit\n";
}

struct PurchaseRun {
  TempDir dir;
  std::string script = dir.write("buy.txt", buyingScript());

  std::filesystem::path prepare(int trial) const {
    auto data = dir / ("data" + std::to_string(trial));
    engine::Prefs::open(data)->setInt("CarsTotalcash", kWalletBefore);
    testing_support::markWelcomeGiftOffered(data);  // straight to the menu
    return data;
  }
  double run(const std::filesystem::path& data, std::optional<std::chrono::microseconds> killAfter) const {
    return testing_support::runLanesplitKilledAfter(
        {"--headless", "--seed", "5", "--data-dir", data.string(), "--script", script, "--max-seconds", "60"},
        killAfter);
  }
};

// What the bikes the mask marks owned cost, the free first one aside.
long long priceOfOwned(const std::string& mask) {
  long long total = 0;
  for (int bike = 1; bike < kGarageBikes && bike < static_cast<int>(mask.size()); ++bike)
    if (mask[static_cast<std::size_t>(bike)] == '1') total += content::bikeCatalogue()[static_cast<std::size_t>(bike)].price;
  return total;
}

}  // namespace

TEST(BikePurchaseSoak, KillingTheGameAtAnyMomentOfAPurchaseUnlocksABikeIfAndOnlyIfItsPriceWasTaken) {
  PurchaseRun purchases;
  const auto reference = purchases.prepare(0);
  const double wall = purchases.run(reference, std::nullopt);
  ASSERT_GT(wall, 0.0);
  {
    StoreFile done(reference);
    ASSERT_EQ(done.textValue("Carsunlocked").value_or(""), std::string(kGarageBikes, '1')) << "the run bought nothing";
    ASSERT_EQ(done.intValue("CarsTotalcash").value_or(-1), kWalletBefore - priceOfOwned(std::string(kGarageBikes, '1')));
  }

  std::mt19937 random(20261225);
  std::uniform_real_distribution<double> moment(0.0, 1.2 * wall);
  std::map<int, int> trialsByBikesBought;
  constexpr int kTrials = 80;
  for (int trial = 1; trial <= kTrials; ++trial) {
    const auto data = purchases.prepare(trial);
    purchases.run(data, std::chrono::microseconds(static_cast<long long>(moment(random) * 1e6)));
    StoreFile store(data);
    ASSERT_TRUE(store.open()) << trial;
    ASSERT_EQ(store.integrity(), "ok") << trial;
    // Killed before the menu made the mask, nothing was bought.
    const std::string mask = store.textValue("Carsunlocked").value_or("100000000000000");
    const long long wallet = store.intValue("CarsTotalcash").value_or(-1);
    ASSERT_EQ(wallet, kWalletBefore - priceOfOwned(mask)) << "trial " << trial << ": mask " << mask;
    int bought = 0;
    for (int bike = 1; bike < kGarageBikes; ++bike) bought += mask[static_cast<std::size_t>(bike)] == '1';
    ++trialsByBikesBought[bought];
  }
  std::string spread;
  for (const auto& [bought, trials] : trialsByBikesBought)
    spread += " " + std::to_string(trials) + "x" + std::to_string(bought);
  RecordProperty("spread", spread);
  std::printf("purchase soak: trials x bikes bought:%s; a run %.3f s\n", spread.c_str(), wall);
}
