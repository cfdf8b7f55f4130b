/*
 * Checks that a pop-up shown before a ride holds both the countdown and the bike until one of its
 * buttons is used, and that a ride without one sets off at once. Each PopupCase pairs a pop-up
 * with a button, and the held test plays two rides in one world, going back to the menu in
 * between, so anything left over from the first ride shows up in the second.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "raceflow/FlowFixture.h"

using testing_support::FlowRide;

namespace {

struct PopupCase {
  const char* name;
  bool booster;           // which pop-up the scene opens
  const char* operation;  // the pop-up button the player uses
};

class PrerideHold : public ::testing::TestWithParam<PopupCase> {};

}  // namespace

TEST_P(PrerideHold, APopUpHoldsTheCountdownAndTheBikeOnEveryRideOfARun) {
  const PopupCase c = GetParam();
  FlowRide r;
  for (int ride = 0; ride < 2; ++ride) {
    UIcontrol& ui = r.startRide();
    PopupManager& popups = *PopupManager::_instance;
    c.booster ? popups.ShowBoosterPopup() : popups.ShowCoinsPopup();  // the scene's binding
    engine::GameObject& popup = c.booster ? *popups.boosterPopup : *popups.doubleCoinsPopup;
    ASSERT_TRUE(popup.activeInHierarchy());
    ASSERT_TRUE(popups.isShowingPopup);
    const float z = r.bike().transform().position().z;
    r.seconds(10.0);
    EXPECT_FALSE(FlowRide::shown(ui.Countdownset)) << ride;
    EXPECT_NEAR(r.bike().transform().position().z, z, 1e-3f) << ride;
    EXPECT_TRUE(Gamecontrol::Intronow) << ride;

    ASSERT_TRUE(r.click(c.operation));
    EXPECT_FALSE(popup.activeInHierarchy());
    EXPECT_FALSE(popups.isShowingPopup);
    // Time counts from the click, however long the pop-up stood: the 3 is up at 1.05 s, GO at 4.85
    // s, and by 5.15 s the intro is over.
    r.seconds(1.05);
    EXPECT_TRUE(FlowRide::shown(ui.Count3)) << ride;
    r.seconds(3.8);  // GO is up; the bike still waits
    EXPECT_TRUE(FlowRide::shown(ui.Countgo)) << ride;
    EXPECT_NEAR(r.bike().transform().position().z, z, 1e-3f) << ride;
    r.seconds(0.3);
    EXPECT_FALSE(Gamecontrol::Intronow) << ride;
    r.seconds(1.0);
    EXPECT_GT(r.bike().transform().position().z, z + 5.0f) << ride;
    EXPECT_TRUE(FlowRide::shown(ui.Ingamecontrols));
    ASSERT_TRUE(r.click("Showpauseset"));
    ASSERT_TRUE(r.click("Homeclicked"));
    ASSERT_TRUE(r.click("Nextbuttonclicked"));
    r.seconds(0.1);
    ASSERT_EQ(r.world.scene().name, "Menu");
  }
}

INSTANTIATE_TEST_SUITE_P(Popups, PrerideHold,
                         ::testing::Values(PopupCase{"boosterClosed", true, "ClosePopUp"},
                                           PopupCase{"boosterVideo", true, "WatchVideo"},
                                           PopupCase{"coinsClosed", false, "ClosePopUp"},
                                           PopupCase{"coinsVideo", false, "WatchVideo"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Popups, WithoutAPopUpTheBikeGoesAtOnceAndTheCountdownOnlyPacesTheScreen) {
  engine::LogCapture log;
  FlowRide r;
  UIcontrol& ui = r.startRide();
  EXPECT_FALSE(PopupManager::_instance->boosterPopup->activeInHierarchy());
  EXPECT_FALSE(PopupManager::_instance->doubleCoinsPopup->activeInHierarchy());
  const float z = r.bike().transform().position().z;
  r.seconds(1.05);
  // The capture is created before the ride, so a message logged during its start is caught too.
  EXPECT_TRUE(log.containsError("is popup showing : False"));
  EXPECT_GT(r.bike().transform().position().z, z + 5.0f);
  // 2.05 s into the ride the 3 is only now checked, though the bike was already more than 5 units
  // on at 1.05 s.
  r.seconds(1.0);
  EXPECT_TRUE(FlowRide::shown(ui.Count3));
}
