#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/RideStart.h"
#include "menus/Menupage.h"
#include "menus/Upgradepage.h"
#include "monetisation/PromoWorld.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"
#include "support/MenuFixture.h"

namespace {

using promo_test::PromoWorld;

// The results page and the garage with the monetisation layer, where coins come in from the
// prompts while the page shows.
struct WalletWorld : PromoWorld {
  WalletWorld() { menu_test::MenuWorld::resetRun(); }

  bool clickObject(const std::string& name) {
    engine::GameObject* o = world.findObject(name);
    engine::Button* b = o && o->activeInHierarchy() ? o->getComponent<engine::Button>() : nullptr;
    if (b) b->click();
    world.seconds(0.1);
    return b != nullptr;
  }
  // Five stars and the store page: the prompt pays its coins two seconds later.
  void rateFrom(const std::string& button) {
    ASSERT_TRUE(clickObject(button)) << button;
    ASSERT_TRUE(click("StarClick", 5));
    ASSERT_TRUE(click("RateClick"));
  }
};

struct WalletCase {
  const char* name;
  // Brings up the page and has the rate prompt's coins on their way; the wallet's figure.
  std::function<engine::Text*(WalletWorld&)> pageWithCoinsComing;
};

class WalletReadouts : public ::testing::TestWithParam<WalletCase> {};

TEST_P(WalletReadouts, TheShownWalletFollowsCoinsThatArriveWhileThePageShows) {
  WalletWorld p;
  p.manager->RateCoins = 300;
  p.world.prefs().setInt(Upgradepage::Totalcash, 1000);
  engine::Text* shown = GetParam().pageWithCoinsComing(p);
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->gameObject().activeInHierarchy());
  const int before = p.wallet();
  EXPECT_EQ(shown->text(), std::to_string(before));
  p.world.seconds(2.5);
  ASSERT_EQ(p.wallet(), before + 300) << "the rating paid";
  EXPECT_EQ(shown->text(), std::to_string(p.wallet()));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WalletReadouts,
    ::testing::Values(
        // Home from the pause menu ends the ride on the results; rated from there.
        WalletCase{"results",
                   [](WalletWorld& p) -> engine::Text* {
                     EXPECT_TRUE(content::startRide(p.world, "free"));
                     p.world.seconds(1.0);
                     EXPECT_TRUE(p.click("Showpauseset"));
                     EXPECT_TRUE(p.click("Homeclicked"));
                     p.world.seconds(2.0);  // the one-second interstitial over the results
                     p.rateFrom("Rate us button");
                     return UIcontrol::Obj ? UIcontrol::Obj->Totalcoins.get() : nullptr;
                   }},
        // Rated on the main menu, then straight on to the garage before the coins arrive.
        WalletCase{"garage", [](WalletWorld& p) -> engine::Text* {
                     p.menu();
                     p.rateFrom("Menu rate button");
                     EXPECT_TRUE(p.click("ShowModesNow", std::nullopt, 0.6));
                     EXPECT_TRUE(p.click("ShowDayNightmodeselection", std::nullopt, 0.6));
                     EXPECT_TRUE(p.click("Onewayclicked", 0, 0.6));
                     return Upgradepage::Obj ? Upgradepage::Obj->Availablecahtext.get() : nullptr;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
