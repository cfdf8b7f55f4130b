#include <gtest/gtest.h>

#include <string>

#include "content/InAppSetup.h"
#include "platform/core/DataPath.h"
#include "platform/purchases/PurchaseService.h"
#include "raceflow/FlowFixture.h"

using testing_support::FlowRide;

namespace {

// A ride whose results page can reach the store, as after the first scene.
struct StoreRide : FlowRide {
  StoreRide() {
    engine::PurchaseService::Settings s;
    s.listingFile = engine::dataPath("purchases/listing.xml");
    world.addSubsystem<engine::PurchaseService>(world, s);
    content::addInAppController(world);
    seconds(0.5);  // the store has answered
  }
  // A free ride left at once: its results page.
  UIcontrol& results() {
    UIcontrol& ui = startRide();
    seconds(1.0);
    goHome();
    return ui;
  }
};

}  // namespace

TEST(ResultsUnlockButtons, OnlyWhatIsNotOwnedYetIsOffered) {
  struct Case {
    const char* what;
    const char* mask;
    int missions;
    bool missionsButton;  // the first results page offers the missions
    bool bikesButton;     // the second one the bikes
  };
  const Case cases[] = {
      {"a new player", "100000000000000", 1, true, true},
      {"nine bikes bought with coins", "111111111000000", 1, true, false},
      {"eight bikes", "111111110000000", 1, true, true},
      {"all missions open", "100000000000000", 15, false, true},
  };
  for (const Case& c : cases) {
    StoreRide r;
    r.store().setString("Carsunlocked", c.mask);
    r.store().setInt("CarsTotalchallengesunlocked", c.missions);
    EXPECT_EQ(FlowRide::shown(r.results().Unlockallchallengesbtn), c.missionsButton) << c.what;
    EXPECT_EQ(FlowRide::shown(r.results().Unlockallbikebtn), c.bikesButton) << c.what;
  }
}

TEST(ResultsUnlockButtons, BuyingFromTheResultsHidesTheButtonAndItStaysAwayAfterwards) {
  StoreRide r;
  UIcontrol& first = r.results();
  ASSERT_TRUE(FlowRide::shown(first.Unlockallchallengesbtn));
  engine::Button* buy = first.Unlockallchallengesbtn->getComponent<engine::Button>();
  ASSERT_TRUE(buy->isBoundTo("BuyClicked", 2));
  buy->click();
  r.seconds(1.0);
  EXPECT_EQ(r.store().getInt("CarsTotalchallengesunlocked"), 15);
  EXPECT_FALSE(FlowRide::shown(first.Unlockallchallengesbtn)) << "hidden once owned";
  r.results();                     // the bikes' turn
  UIcontrol& third = r.results();  // the missions' turn again
  EXPECT_FALSE(FlowRide::shown(third.Unlockallchallengesbtn));
}
