/*
 * Plays rides through their on-screen buttons and checks the controls, pause menu, countdown,
 * mission timer and help panel. A ride starts with startRide(), which loads the scene; seconds()
 * then runs it in fixed steps, and click, press and release find a button by the operation bound
 * to it. Much of the state is static in Gamecontrol, UIcontrol and Menupage, so tests read and set
 * it there directly. Pausing sets the clock's time scale to 0, so seconds run while paused do not
 * advance the countdown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "raceflow/FlowFixture.h"
#include "support/Program.h"

using testing_support::FlowRide;

namespace {

// FlowRide is a base and not a member, so test bodies can call click() and seconds() directly. It
// is built before this constructor's body, which needs the "Ride" scene registered.
struct RidingTest : ::testing::Test, FlowRide {
  UIcontrol* hud = nullptr;
  RidingTest() {
    hud = &startRide();
    seconds(6.1);  // past the countdown: the controls are up
  }
};

}  // namespace

// The helpers return false when they find no button for the operation, so each ASSERT_TRUE also
// proves that the button is there. No step is run between a press and its check: the flags change
// within the press itself.
TEST_F(RidingTest, TheButtonsOnlySetTheBikesFlags) {
  ASSERT_TRUE(FlowRide::shown(hud->Ingamecontrols));
  ASSERT_TRUE(press("Leftmove"));
  EXPECT_TRUE(Gamecontrol::Leftlean);
  ASSERT_TRUE(press("Rightmove"));
  // Pressing the second arrow does not clear the first, so both leans can be on together.
  EXPECT_TRUE(Gamecontrol::Leftlean && Gamecontrol::Rightlean);
  ASSERT_TRUE(release("Idlenow"));
  EXPECT_FALSE(Gamecontrol::Leftlean || Gamecontrol::Rightlean);
  ASSERT_TRUE(press("Accelnow"));
  ASSERT_TRUE(press("Deaccel"));
  ASSERT_TRUE(press("BoosterClicked"));
  EXPECT_TRUE(Gamecontrol::Accel && Gamecontrol::Deaccel && Gamecontrol::Boosterclicked);
  ASSERT_TRUE(release("Disablebooster"));  // letting go of any of the three clears all three
  EXPECT_FALSE(Gamecontrol::Accel || Gamecontrol::Deaccel || Gamecontrol::Boosterclicked);
  EXPECT_TRUE(press("BlowHorn"));
}

TEST_F(RidingTest, ThePauseMenuSwitchesBetweenTiltAndTheArrowButtons) {
  // The fixture rides with the arrow buttons.
  EXPECT_TRUE(FlowRide::shown(hud->Arrowkeycontrols));
  EXPECT_FALSE(FlowRide::shown(hud->Tiltcontrols));
  ASSERT_TRUE(click("Showpauseset"));
  EXPECT_EQ(world.clock().timeScale(), 0.0f);
  ASSERT_TRUE(click("Showarrowcontrol"));  // "use tilt"
  EXPECT_TRUE(UIcontrol::IsTilt);
  EXPECT_TRUE(FlowRide::shown(hud->Tiltcontrols));
  EXPECT_FALSE(FlowRide::shown(hud->Arrowkeycontrols));
  // The button just used is gone and the opposite one takes its place, so the menu offers one
  // switch at a time.
  EXPECT_EQ(button("Showarrowcontrol"), nullptr);
  ASSERT_TRUE(click("ShowTitlcontrol"));  // "use arrow buttons"
  EXPECT_FALSE(UIcontrol::IsTilt);
  EXPECT_TRUE(FlowRide::shown(hud->Arrowkeycontrols));
  ASSERT_TRUE(click("Hidepauseset"));
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_FALSE(FlowRide::shown(hud->Pauseset));
}

TEST_F(RidingTest, HomeFromThePauseMenuEndsTheRideWithItsCoinsAtNormalSpeed) {
  Gamecontrol::Collectedcoins = 21;
  goHome();
  // The pause had set the scale to 0, and leaving must restore it or the next scene would start
  // frozen.
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_TRUE(Gamecontrol::Gamestopnow);
  EXPECT_TRUE(FlowRide::shown(hud->Levelcompleteset));
  EXPECT_FALSE(FlowRide::shown(hud->Ingamecontrols));
  EXPECT_EQ(wallet(), 21);
  EXPECT_EQ(FlowRide::text(hud->Totalcoins), "21");
  // The results page's video needs the ad scheduler, which this build does not have.
  EXPECT_TRUE(click("watchvideoRewardclicked"));
  EXPECT_EQ(wallet(), 21);
}

TEST(RideControls, PausingTheCountdownFreezesItAndDelaysTheControls) {
  FlowRide r;
  UIcontrol& ui = r.startRide();
  r.seconds(2.5);  // the 3 is up
  ASSERT_TRUE(FlowRide::shown(ui.Count3));
  ASSERT_TRUE(r.click("Showpauseset"));
  // Four seconds with the clock stopped; the countdown still stands at 2.5 s of game time.
  r.seconds(4.0);
  EXPECT_TRUE(FlowRide::shown(ui.Count3));
  EXPECT_FALSE(FlowRide::shown(ui.Ingamecontrols));
  ASSERT_TRUE(r.click("Hidepauseset"));
  r.seconds(3.4);  // 5.9 s of game time
  EXPECT_FALSE(FlowRide::shown(ui.Ingamecontrols));
  // Now at 6.1 s, just past the 6 s at which the controls come up.
  r.seconds(0.2);
  EXPECT_TRUE(FlowRide::shown(ui.Ingamecontrols));
}

TEST(RideControls, ContinuingAfterATimeOutGivesExactlySixtySeconds) {
  FlowRide r;
  // Set before startRide(), so that the scene loads as a mission.
  Menupage::Missionmode = true;
  UIcontrol::Missionnumber = 0;  // 60 s
  UIcontrol& ui = r.startRide();
  // The tick at 7 s shows 59, so the one at 65 s shows 1, and 65.9 s is just before the tick that
  // ends it.
  r.seconds(65.9);  // ticks from 7 s: 59 ... 1
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "0:01");
  EXPECT_FALSE(ui.Timerstopped);
  r.seconds(0.2);  // 66 s: the time is out
  EXPECT_TRUE(ui.Timerstopped);
  EXPECT_TRUE(Gamecontrol::Gamestopnow);
  EXPECT_TRUE(FlowRide::shown(ui.Resumpageset));
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "0:01");
  r.seconds(1.0);
  ui.Resumegamenow();  // what a watched continue video calls
  EXPECT_FALSE(FlowRide::shown(ui.Resumpageset));
  EXPECT_FALSE(ui.Timerstopped);
  // Resuming runs a countdown first, and the old "0:01" stays on show until the first tick after
  // it.
  r.seconds(5.1);
  EXPECT_FALSE(Gamecontrol::Gamestopnow);  // the bike is free again after the countdown
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "0:01");
  r.seconds(1.0);
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "0:59");
  // 58 more ticks take 59 down to 1. The tick after that ends the time, which makes 60 seconds
  // again from the end of the countdown.
  r.seconds(58.0);
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "0:01");
  EXPECT_FALSE(ui.Timerstopped);
  r.seconds(1.0);
  EXPECT_TRUE(ui.Timerstopped);
}

TEST(RideControls, TheHelpPanelStaysAwayForGoodOnceDismissed) {
  testing_support::TempDir dir;
  for (int run = 0; run < 2; ++run) {
    // Each run opens the same directory with a new world, so the second run knows only what the
    // first one stored. The ride is declared inside the loop, so the earlier world is gone before
    // the next opens.
    FlowRide r(engine::Prefs::open(dir.path()));
    for (int ride = 0; ride < 2; ++ride) {
      UIcontrol& ui = r.startRide();
      r.seconds(6.1);
      const bool firstEver = run == 0 && ride == 0;
      EXPECT_EQ(FlowRide::shown(ui.helpObj), firstEver) << run << ride;
      if (firstEver) {
        ASSERT_TRUE(r.click("HideHelp"));
      }
      EXPECT_FALSE(FlowRide::shown(ui.helpObj));
      // Holds in all four rides: the first writes it and the others find it.
      EXPECT_EQ(r.store().getString(UIcontrol::showHelp), "false");
    }
  }
}

// Left alone, the help panel shows through the first ride only, never over a later one.
TEST(RideControls, TheHelpPanelShowsOnTheFirstRideOnlyEvenUndismissed) {
  FlowRide r;
  // All three rides share one world and its store, and nobody clicks the panel away.
  for (int ride = 0; ride < 3; ++ride) {
    UIcontrol& ui = r.startRide();
    r.seconds(6.1);
    EXPECT_EQ(FlowRide::shown(ui.helpObj), ride == 0) << ride;
    r.seconds(20.0);
    EXPECT_FALSE(FlowRide::shown(ui.helpObj)) << "it does not stay over the road";
  }
}

// No page opens over the help panel: pausing, the continue offer and the results put it away.
TEST(RideControls, TheHelpPanelNeverStaysBehindAPage) {
  struct Case {
    const char* name;
    std::function<void(FlowRide&, UIcontrol&)> open;
    // A pointer to member, so that the table can name a page before any ride or UIcontrol exists;
    // ui.*c.page applies it below.
    engine::Ref<engine::GameObject> UIcontrol::*page;
  };
  const Case cases[] = {
      {"pause", [](FlowRide& r, UIcontrol&) { ASSERT_TRUE(r.click("Showpauseset")); }, &UIcontrol::Pauseset},
      {"results", [](FlowRide& r, UIcontrol&) { r.goHome(); }, &UIcontrol::Levelcompleteset},
      {"continue offer",
       [](FlowRide& r, UIcontrol& ui) {
         // Opens the offer by direct calls, with the bike stopped first, so the case need not wait
         // for a ride to fail.
         r.bike().Stopgamenow();
         ui.Showresumepage();
       },
       &UIcontrol::Resumpageset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new ride for each case, because the panel shows only on the first ride of a store.
    FlowRide r;
    UIcontrol& ui = r.startRide();
    r.seconds(6.1);
    ASSERT_TRUE(FlowRide::shown(ui.helpObj));
    // A failed ASSERT inside the lambda leaves only the lambda, so the page check after it still
    // runs and reports too.
    c.open(r, ui);
    EXPECT_TRUE(FlowRide::shown(ui.*c.page));
    EXPECT_FALSE(FlowRide::shown(ui.helpObj));
    // Only the pause leads back to the ride, so the last check also covers riding on after the
    // page has closed.
    if (c.page == &UIcontrol::Pauseset) {
      ASSERT_TRUE(r.click("Hidepauseset"));  // and ride on
    }
    r.seconds(1.0);
    EXPECT_FALSE(FlowRide::shown(ui.helpObj));
  }
}
