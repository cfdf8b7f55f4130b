#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/Bikes.h"
#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

constexpr int kGarageBikes = 15;  // positions of the bikes mask
constexpr int kLastBike = kGarageBikes - 1;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 50;  // each run is several times slower under the sanitizers
#else
constexpr int kTrials = 80;
#endif

int price(int bike) { return content::bikeCatalogue()[static_cast<std::size_t>(bike)].price; }

// What the bikes the mask marks owned cost, the free first one aside.
long long priceOfOwned(const std::string& mask) {
  long long total = 0;
  for (int bike = 1; bike < kGarageBikes && bike < static_cast<int>(mask.size()); ++bike)
    if (mask[static_cast<std::size_t>(bike)] == '1') total += price(bike);
  return total;
}

// Enough for every bike but the last, which the run then tries to buy one coin short: its
// "Load in app now" line closes the span the kills are aimed at.
long long walletBefore() {
  long long total = 0;
  for (int bike = 1; bike <= kLastBike; ++bike) total += price(bike);
  return total - 1;
}

// From the menu into the garage, buying the bikes in turn as fast as the buttons allow.
std::string buyingScript() {
  std::string script = "expect-log \"Menu ready\" within 5\nclick ShowUpgradenow\nwait-for Nextbuttonclicked within 3\n";
  for (int bike = 1; bike < kGarageBikes; ++bike)
    script += "click Nextbuttonclicked\nwait-for Purchasebikenow within 2\nclick Purchasebikenow\n" +
              std::string(bike < kLastBike ? "wait-for Playbuttonclicked within 2\n" : "wait 1\n");
  return script + "quit\n";
}

struct PurchaseRun {
  TempDir dir;
  std::string script = dir.write("buy.txt", buyingScript());

  std::filesystem::path prepare(int trial) const {
    auto data = dir / ("data" + std::to_string(trial));
    engine::Prefs::open(data)->setInt("CarsTotalcash", static_cast<int>(walletBefore()));
    testing_support::markWelcomeGiftOffered(data);  // straight to the menu
    return data;
  }
  std::vector<std::string> args(const std::filesystem::path& data) const {
    return {"--headless", "--seed", "5", "--data-dir", data.string(), "--script", script, "--max-seconds", "60"};
  }
};

}  // namespace

TEST(BikePurchaseSoak, KillingTheGameAtAnyMomentOfAPurchaseUnlocksABikeIfAndOnlyIfItsPriceWasTaken) {
  PurchaseRun purchases;
  std::map<int, int> trialsByBikesBought;
  const double wall = testing_support::killSoak(
      kTrials, 20261225, {"RunActions pageType=Upgrade", "Load in app now"}, [&](int trial) { return purchases.prepare(trial); },
      [&](const auto& data) { return purchases.args(data); },
      [&](int trial, const std::filesystem::path& data) {
        StoreFile store(data);
        ASSERT_TRUE(store.open()) << trial;
        ASSERT_EQ(store.integrity(), "ok") << trial;
        // Killed before the menu made the mask, nothing was bought.
        std::string mask = store.textValue("Carsunlocked").value_or("100000000000000");
        // The last, unaffordable bike leads to the store, whose all-bikes product may complete
        // (it also turns ads off): that bike came with every other, not for coins.
        const bool storeSoldAll = store.textValue("NoAds").value_or("") == "true";
        if (storeSoldAll) {
          ASSERT_EQ(mask, std::string(kGarageBikes, '1')) << trial;
          mask[kLastBike] = '0';
        }
        if (trial == 0) {
          ASSERT_EQ(mask, std::string(kLastBike, '1') + "0") << "the whole run did not buy its bikes";
        }
        const long long wallet = store.intValue("CarsTotalcash").value_or(-1);
        ASSERT_EQ(wallet, walletBefore() - priceOfOwned(mask)) << "trial " << trial << ": mask " << mask;
        int bought = 0;
        for (int bike = 1; bike < kGarageBikes; ++bike) bought += mask[static_cast<std::size_t>(bike)] == '1';
        if (trial > 0) ++trialsByBikesBought[bought];
      });
  std::string spread;
  for (const auto& [bought, trials] : trialsByBikesBought)
    spread += " " + std::to_string(trials) + "x" + std::to_string(bought);
  RecordProperty("spread", spread);
  std::printf("bike purchase soak: trials x bikes bought:%s; a run %.3f s\n", spread.c_str(), wall);
}
