#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "monetisation/InAppController.h"
#include "monetisation/ServiceHooks.h"
#include "platform/core/DataPath.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/StoreAccount.h"
#include "support/MenuFixture.h"

namespace store_test {

using Answer = engine::PurchaseService::Answer;

// The program's world from its first scene on, with the store the program installs: the
// answer it gives, and the data folder holding both the prefs and the store account (empty:
// both in memory). launch() runs the first scene, lets the store answer and opens the menu.
class StoreWorld : public menu_test::MenuWorld {
 public:
  explicit StoreWorld(Answer answer = Answer::Approve, const std::filesystem::path& dataDir = {},
                      bool askPlayer = false) {
    if (!dataDir.empty()) world.setPrefs(engine::Prefs::open(dataDir));
    engine::PurchaseService::Settings s;
    s.listingFile = engine::dataPath("purchases/listing.xml");
    s.accountDir = dataDir;
    s.answer = answer;
    s.askPlayer = askPlayer;
    service = &world.addSubsystem<engine::PurchaseService>(world, s);
    prefs().setString("IsGotWelcomeGift", "true");  // a returning player: no gift page holds the menu
  }
  ~StoreWorld() { ServiceHooks::clear(); }

  // From the first scene to the menu, then `settle` seconds more.
  void launch(double settle = 1.0) {
    ASSERT_TRUE(world.loadSceneNow("first"));
    for (int i = 0; i < 1200 && world.scene().name != "Menu"; ++i) world.frames(1);
    ASSERT_EQ(world.scene().name, "Menu");
    world.seconds(settle);
  }
  InAppController& store() { return *InAppController::instance(); }
  // The game's own request, as a buy button or the garage makes it; then the store answers.
  void buy(int index, bool oneTime = true) {
    store().BuyProductID(index, oneTime, nullptr);
    world.seconds(1.0);
  }
  const std::string& product(int index) const {
    return InAppController::instance()->NonConsumableProducts[static_cast<std::size_t>(index)];
  }
  // Purchases on the store account as it stands now.
  std::vector<engine::StoreAccount::Purchase> purchases() const {
    return service->account() ? service->account()->all() : std::vector<engine::StoreAccount::Purchase>{};
  }

  engine::PurchaseService* service = nullptr;
};

// A store account that already holds completed one-time purchases, as on a device that
// bought them before.
inline void ownOnAccount(const std::filesystem::path& dataDir, const std::vector<std::string>& products) {
  std::string error;
  auto account = engine::StoreAccount::open(dataDir, error);
  ASSERT_TRUE(account) << error;
  for (const std::string& p : products) {
    const auto t = account->charge(p, false);
    ASSERT_TRUE(t);
    ASSERT_TRUE(account->complete(*t));
  }
}

}  // namespace store_test
