/*
 * Plays through the garage by clicking its buttons and checks bike browsing, buying, the waits
 * before a ride and the ways out. `GarageWorld` adds routes into the garage and a timed press of
 * play to the shared menu world. Tests with several cases build a fresh world for each one,
 * because cash, stored bikes and the chosen index would otherwise carry over from case to case.
 * Stored preferences are written before the page that reads them opens.
 */
#include <algorithm>
#include <set>
#include <string>

#include "menus/Upgradepage.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "support/MenuFixture.h"

namespace {

using menu_test::MenuWorld;

struct GarageWorld : MenuWorld {
  // Main menu -> modes -> free ride -> day, one-way: the garage.
  void openForFreeRide() {
    openMenu();
    click("ShowModesNow");
    click("ShowDayNightmodeselection");
    click("Onewayclicked", 0);
  }
  // Without a stored `CarsUsername` the name page comes up over the garage, so tests that go on to
  // press play store a name first.
  void openForRace() {
    openMenu();
    click("ShowModesNow");
    click("Multiplayerbuttonclick");
  }
  Upgradepage& garage() { return *Upgradepage::Obj; }
  // Steps forward only, so an index at or below the current one does nothing. It must not exceed
  // 14: the arrow stops at the last bike and the loop would never end.
  void selectBike(int index) {
    while (Upgradepage::Bikeindexvalue < index) click("Nextbuttonclicked", std::nullopt, 0.05);
  }
  // One character per bike, in index order, with 1 for owned: "100100000000000" means bikes 0 and
  // 3.
  std::string storedMask() { return prefs().getString("Carsunlocked"); }
  double search = 0.0;  // the opponent search drawn at the last play
  // Presses play and runs until the ride scene loads; the game seconds it took.
  double playAndWait(std::set<std::string>* rivals = nullptr) {
    engine::Button* play = find("Playbuttonclicked");
    // An `ASSERT` macro cannot be used in a function that returns a value, so the null case is
    // reported here and then left with -1.
    EXPECT_NE(play, nullptr);
    if (!play) return -1.0;
    play->click();
    // Read straight after the click, while the garage still exists; the scene change that ends the
    // loop below can take it away.
    search = garage().searchSeconds();
    const double pressed = world.clock().time();
    // The longest wait expected is about 15 seconds, so the limit of 20 turns a ride that never
    // loads into a failed scene check instead of an endless loop.
    while (world.scene().name == "Menu" && world.clock().time() - pressed < 20.0) {
      world.frames(1);
      if (rivals && Upgradepage::Obj) rivals->insert(garage().AIplayername->text());
    }
    EXPECT_EQ(world.scene().name, "Ingame");
    return world.clock().time() - pressed;
  }
};

class Garage : public ::testing::Test, public GarageWorld {};

TEST_F(Garage, FreshInstallOffersTheFirstBikeAndPricesTheSecond) {
  openForFreeRide();
  ASSERT_EQ(visiblePages(), only("Upgradepage"));
  EXPECT_TRUE(shown(garage().Playbutton));
  EXPECT_FALSE(shown(garage().Buytbutton));
  EXPECT_TRUE(shown(garage().Upgradecam));
  EXPECT_EQ(garage().Availablecahtext->text(), "0");
  click("Nextbuttonclicked", std::nullopt, 0.05);
  EXPECT_FALSE(shown(garage().Playbutton));
  ASSERT_TRUE(shown(garage().Buytbutton));
  EXPECT_EQ(garage()._Pricetext->text(), std::to_string(garage().Bikescosts[1]));
  EXPECT_GT(garage().Bikescosts[1], 0);
  // Prices rise from the free first bike to the last.
  EXPECT_EQ(garage().Bikescosts[0], 0);
  // `is_sorted` allows equal neighbours, so two bikes may share a price but none may cost less
  // than the one before it.
  EXPECT_TRUE(std::is_sorted(garage().Bikescosts.begin(), garage().Bikescosts.end()));
  EXPECT_EQ(garage().Bikescosts.size(), 15u);
}

// With the exact price the cash drops to 0 and bike 3 joins the mask. With one coin less, cash and
// mask stay as they were and the store is asked instead.
TEST(GarageBuying, WithExactlyThePriceOrOneCoinShort) {
  for (const bool oneShort : {false, true}) {
    GarageWorld g;
    g.openForFreeRide();
    g.selectBike(3);
    const int price = g.garage().Bikescosts[3];
    Upgradepage::Addcash(oneShort ? price - 1 : price);
    // Started after the page is set up, so the lines it finds come from the purchase.
    engine::LogCapture log;
    g.click("Purchasebikenow", std::nullopt, 0.05);
    if (!oneShort) {
      EXPECT_EQ(Upgradepage::CheckCash(), 0);
      EXPECT_EQ(g.storedMask(), "100100000000000");
      EXPECT_TRUE(g.shown(g.garage().Playbutton));
      EXPECT_FALSE(g.shown(g.garage().Buytbutton));
      EXPECT_FALSE(log.contains("Load in app now"));
    } else {
      EXPECT_EQ(Upgradepage::CheckCash(), price - 1);
      EXPECT_EQ(g.storedMask(), "100000000000000");
      EXPECT_TRUE(g.shown(g.garage().Buytbutton));
      EXPECT_TRUE(log.contains("Load in app now"));
      EXPECT_TRUE(log.contains("BuyItem 1 one-time"));  // the all-bikes product
    }
    EXPECT_EQ(g.garage().Availablecahtext->text(), std::to_string(Upgradepage::CheckCash()));
  }
}

TEST_F(Garage, EndArrowsAreHalfTransparentAndGoNoFurther) {
  openForFreeRide();
  EXPECT_FLOAT_EQ(garage().Previousbutton->colour().a, 0.5f);
  EXPECT_FLOAT_EQ(garage().Nextbutton->colour().a, 1.0f);
  click("Prevbuttonclicked", std::nullopt, 0.05);
  EXPECT_EQ(Upgradepage::Bikeindexvalue, 0);
  // Fourteen steps from bike 0 reach the last of the fifteen.
  selectBike(14);
  EXPECT_FLOAT_EQ(garage().Previousbutton->colour().a, 1.0f);
  EXPECT_FLOAT_EQ(garage().Nextbutton->colour().a, 0.5f);
  click("Nextbuttonclicked", std::nullopt, 0.05);
  EXPECT_EQ(Upgradepage::Bikeindexvalue, 14);
  // The carousel slides the bike on show to the display point.
  world.seconds(3.0);
  EXPECT_NEAR(garage().Allbikesobj->transform().position().x, -150.0f, 0.5f);
}

TEST(GarageUnlockAll, ButtonGoesOnceNineBikesAreOwned) {
  struct Case {
    const char* mask;
    bool offered;
  };
  // Eight bikes keep the offer and nine end it. The third mask owns the last bike but only four in
  // all, so the number owned must decide, not the highest index.
  for (const Case c : {Case{"111111110000000", true}, Case{"111111111000000", false},
                       Case{"100000000010101", true}}) {
    GarageWorld g;
    g.prefs().setString("Carsunlocked", c.mask);
    g.openForFreeRide();
    EXPECT_EQ(g.shown(g.garage().Unlockallbutton), c.offered) << c.mask;
  }
}

TEST(GarageWaits, RaceSearchesFiveToFifteenSecondsOtherRidesLoadInSix) {
  for (const bool race : {true, false}) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
      GarageWorld g;
      // The seed has to be set before play is pressed, since the search length is drawn then.
      // Three seeds give the range more than one draw to hold for.
      g.world.random().setSeed(seed);
      g.prefs().setString("CarsUsername", "Rider");
      race ? g.openForRace() : g.openForFreeRide();
      std::set<std::string> rivals;
      const double waited = g.playAndWait(&rivals);
      if (race) {
        EXPECT_GE(waited, 5.0);
        EXPECT_LE(waited, 15.0 + 2 * testing_support::TestWorld::kFrame);
        // The ride may start a frame or so after the drawn time, as the loop moves in whole
        // frames; two frames of slack allow for that.
        EXPECT_NEAR(waited, g.search, 2 * testing_support::TestWorld::kFrame);
        EXPECT_GT(rivals.size(), 3u) << "the rival's name flickers during the search";
      } else {
        EXPECT_NEAR(waited, 6.0, 2 * testing_support::TestWorld::kFrame);
      }
    }
  }
}

TEST_F(Garage, RaceSearchShowsThePlayersPictureAndName) {
  prefs().setString("CarsUsername", "Marta");
  prefs().setInt("CarsSelecteduserpicindex", 5);
  openForRace();
  // Half a second is well inside the shortest search of 5 seconds, so the search screen is still
  // up for the checks.
  click("Playbuttonclicked", std::nullopt, 0.5);
  EXPECT_TRUE(shown(garage().Multiplayerloadingset));
  EXPECT_FALSE(shown(garage().Loadingset));
  EXPECT_EQ(garage().Playername->text(), "Marta");
  EXPECT_EQ(garage().Playerimg->sprite()->texture, garage().Alluserimgs[5].texture);
  EXPECT_FALSE(shown(Upgradepage::Obj.get()));
  EXPECT_FALSE(shown(garage().Upgradecam));
}

TEST(GarageBack, ReturnsToWhereTheGarageWasOpenedFrom) {
  struct Case {
    const char* choose;
    std::optional<int> argument;
    const char* expected;
  };
  const Case cases[] = {
      {"ShowChallengeselection", 0, "Missionselectionpage"},
      {"ShowDayNightmodeselection", 1, "Daynightmodeselection"},
      {"Multiplayerbuttonclick", std::nullopt, "Modeselectionpage"},
  };
  for (const Case& c : cases) {
    GarageWorld g;
    g.prefs().setString("CarsUsername", "Rider");
    g.openMenu();
    g.click("ShowModesNow");
    g.click(c.choose);
    // The argument also picks the button: 0 clicks a mission, 1 clicks the two-way ride, and none
    // means the race button has already opened the garage.
    if (c.argument) g.click(*c.argument == 0 ? "Challengeclicked" : "Twowayclicked", c.argument);
    ASSERT_EQ(g.visiblePages(), g.only("Upgradepage")) << c.expected;
    g.click("Backbuttonclicked");
    EXPECT_EQ(g.visiblePages(), g.only(c.expected));
    EXPECT_FALSE(g.shown(g.garage().Upgradecam));
    EXPECT_TRUE(g.shown(Menupage::Obj->Bgimage->gameObject()));
  }
}

// The name page before a race asks for a name, but a player who would rather not race can
// still leave: its BACK, or Escape, goes back as the garage's back does, storing no name.
TEST(GarageNamePage, CanBeLeftWithoutAName) {
  for (const bool escape : {false, true}) {
    GarageWorld g;
    g.openForRace();
    ASSERT_TRUE(g.shown(g.garage().Loginscreen));
    auto& ui = engine::UiSystem::of(g.world);
    engine::Button* back = nullptr;  // the back button a finger reaches now
    // The name page lies over the garage, and several buttons can be bound to the same operation.
    // Asking `reaches` picks one that is not covered by something else.
    g.world.forEachComponent<engine::Button>([&](engine::Button& b) {
      if (!back && b.isBoundTo("Backbuttonclicked", std::nullopt) && b.gameObject().activeInHierarchy() &&
          ui.reaches(b))
        back = &b;
    });
    if (escape) {
      ui.input().navKey(engine::UiInput::NavKey::Escape);
    } else {
      ASSERT_NE(back, nullptr) << "no back button on the name page";
      back->click();
    }
    // Gives the page change time to finish, so that a page still on its way out is not counted as
    // visible.
    g.world.seconds(1.1);
    EXPECT_EQ(g.visiblePages(), g.only("Modeselectionpage")) << (escape ? "escape" : "back");
    EXPECT_FALSE(g.shown(g.garage().Loginscreen));
    EXPECT_FALSE(g.prefs().hasKey("CarsUsername"));
  }
}

TEST_F(Garage, StoreAndHomeButtonsLeaveTheGarage) {
  openForFreeRide();
  click("ShowStorenow");
  EXPECT_EQ(visiblePages(), only("Storepage"));
  click("Showupgradenow");
  EXPECT_EQ(visiblePages(), only("Upgradepage"));
  engine::LogCapture log;
  click("BuyClicked", 1, 0.05);  // the unlock-all button asks the store; with none here nothing changes
  EXPECT_TRUE(log.contains("BuyItem 1"));
  // The mask still holds just the first bike, so asking the store did not unlock anything by
  // itself.
  EXPECT_EQ(storedMask(), "100000000000000");
  click("ShowMenunow");
  EXPECT_EQ(visiblePages(), only("Menupage"));
}

}  // namespace
