/*
 * Puts the player's bike against traffic, rails, ramps, coins and other trigger objects, and
 * checks what each contact does to its health, the stopped state, the mission counters and the
 * hud. A test sets its conditions in static flags and hud fields, causes a contact with hit() or
 * enter(), then reads the outcome. Delayed effects are read shortly before and shortly after they
 * fall due, with wait() running game time in between. Tests that loop over cases share one ride,
 * so they put back by hand whatever the next case must find fresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/PickupRide.h"

using testing_support::PickupRide;

namespace {

struct ContactsTest : ::testing::Test, PickupRide {
  engine::LogCapture log;

  // The speed is written right before the touch because the outcome depends on it: traffic is
  // judged at 15, and a ramp at 20 is a jump while one at 10 is not. Without a parent the logged
  // name is empty.
  void hit(const std::string& tag, float speed, const std::string& parent = {}) {
    bike().speed = speed;
    touch(solid(tag, parent));
  }
  void hitTraffic(float speed) { hit("AI", speed, "Vehicle3"); }
  // Compares whole lines, so the trailing space after "Col Name ::" matters when the parent has no
  // name.
  bool logged(const std::string& line) const {
    for (const auto& l : log.lines())
      if (l.text == line) return true;
    return false;
  }
  // Game time runs on; the bike is held so nothing else touches it.
  void wait(double s) { world.seconds(s, kStep); }
  // Sets the mode and the type but no target; a test that needs one writes it to the hud itself.
  void mission(int type) {
    Menupage::Missionmode = true;
    hud->Missiontype = type;
  }
};

}  // namespace

TEST_F(ContactsTest, EveryContactIsLoggedWithTheTagAndTheParentsName) {
  hitTraffic(3.0f);
  hit("Base", 3.0f);
  EXPECT_TRUE(logged("Col tag :: AI Col Name :: Vehicle3"));
  EXPECT_TRUE(logged("Col tag :: Base Col Name :: "));
}

// The limit is inclusive: 14.9 leaves everything untouched and 15.0 stops the ride. After that the
// waits add up to 0.26, 0.32, 1.92 and 2.02 s, which brackets the hiding of the controls at 0.3 s
// and the continue offer at 2 s.
TEST_F(ContactsTest, TrafficBelowFifteenDoesNothingAndAtFifteenEndsTheRideInStages) {
  holdBike(0.0f);
  hitTraffic(14.9f);
  EXPECT_EQ(bike().Health, 100.0f);
  EXPECT_FALSE(Gamecontrol::Gamestopnow);
  EXPECT_FALSE(shakes->isTriggerSet("Shakenow"));
  EXPECT_FALSE(bike().Crashsound->isPlaying());

  hitTraffic(15.0f);
  EXPECT_TRUE(Gamecontrol::Gamestopnow) << "stopped at once";
  EXPECT_TRUE(bike()._Bikerigidbody->isKinematic());
  EXPECT_TRUE(bike().Crashsound->isPlaying());
  EXPECT_TRUE(shakes->isTriggerSet("Shakenow"));
  EXPECT_EQ(RideStats::crashes, 1);
  wait(0.26);
  EXPECT_TRUE(hud->Ingamecontrols->activeSelf());
  wait(0.06);
  EXPECT_FALSE(hud->Ingamecontrols->activeSelf()) << "controls hidden after 0.3 s";
  EXPECT_TRUE(hud->Glasseffectimage->activeSelf());
  wait(1.6);
  EXPECT_EQ(hud->resumePages, 0);
  wait(0.1);
  EXPECT_EQ(hud->resumePages, 1) << "the continue offer after 2 s";
  EXPECT_TRUE(Gamecontrol::Gamestopnow);

  hitTraffic(30.0f);  // already stopped: sound and shake, nothing more
  // Longer than the 2 s an offer takes, so a second one started by this hit would have raised
  // resumePages to 2 by now.
  wait(2.5);
  EXPECT_EQ(hud->resumePages, 1);
  EXPECT_EQ(RideStats::crashes, 1);
}

// The checks fall at 1.9 s and 2.05 s, either side of the 2 s mark. In a race no continue offer is
// made, hence resumePages stays 0.
TEST_F(ContactsTest, ARaceGoesOnByItselfTwoSecondsAfterACrash) {
  Menupage::IsMultiplayer = true;
  hitTraffic(20.0f);
  ASSERT_TRUE(Gamecontrol::Gamestopnow);
  wait(1.9);
  EXPECT_TRUE(Gamecontrol::Gamestopnow);
  wait(0.15);
  EXPECT_FALSE(Gamecontrol::Gamestopnow);
  EXPECT_TRUE(bike().Dontcrashnow) << "resumed under the shield";
  EXPECT_EQ(bike().Health, 100.0f);
  EXPECT_EQ(hud->resumePages, 0);
  // The flag is static and does not go away with this ride, so it is put back by hand.
  Menupage::IsMultiplayer = false;
}

TEST_F(ContactsTest, AShieldedBikeSoundsAndShakesButKeepsItsHealth) {
  struct Case {
    const char* name;
    bool shield;
    bool shieldedRide;
  };
  // Either flag is enough alone, so each case sets one and clears the other. A speed of 40 is far
  // above the traffic limit of 15 and would otherwise stop the ride.
  for (const Case c : {Case{"shield", true, false}, Case{"shielded ride", false, true}}) {
    bike().Dontcrashnow = c.shield;
    Gamecontrol::Shieldedride = c.shieldedRide;
    hitTraffic(40.0f);
    EXPECT_TRUE(bike().Crashsound->isPlaying()) << c.name;
    EXPECT_TRUE(shakes->isTriggerSet("Shakenow")) << c.name;
    hit("Rail", 40.0f);
    EXPECT_TRUE(shakes->isTriggerSet("Shakeslight")) << c.name;
    EXPECT_EQ(bike().Health, 100.0f) << c.name;
    EXPECT_FALSE(Gamecontrol::Gamestopnow) << c.name;
    steps(2);
  }
  EXPECT_EQ(RideStats::crashes, 0);
}

TEST_F(ContactsTest, ScrapesCostTenUnlessBoostingAndNeverEndTheRide) {
  // Twelve scrapes at 10 each take 120 from 100 and leave -20: health is not clamped at zero, and
  // a scrape does not look at it to end the ride.
  for (int i = 1; i <= 12; ++i) hit("Rail", 20.0f);
  EXPECT_EQ(bike().Health, -20.0f);
  EXPECT_FALSE(Gamecontrol::Gamestopnow) << "only traffic tests the health";
  hit("Base", 20.0f);
  EXPECT_EQ(bike().Health, -20.0f) << "the road is no scrape";

  bike().Health = 100.0f;
  bike().Boostercount = 50.0f;
  Gamecontrol::Boosterclicked = true;
  // The click alone starts nothing; IsBooster and the boost tally change in the step that reads
  // it.
  steps(1);
  ASSERT_TRUE(bike().IsBooster);
  EXPECT_EQ(RideStats::boosts, 1);
  steps(1);  // a boost that runs on is still one boost
  EXPECT_EQ(RideStats::boosts, 1);
  hit("Rail", 60.0f);
  EXPECT_EQ(bike().Health, 100.0f);
  EXPECT_FALSE(shakes->isTriggerSet("Shakeslight"));
  hitTraffic(60.0f);
  EXPECT_TRUE(Gamecontrol::Gamestopnow) << "a boost is no shield";
  Gamecontrol::Boosterclicked = false;
}

TEST_F(ContactsTest, BoxesAndOvertakesFillTheChargeUpToAHundred) {
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& box = triggerObject("Booster", "Booster");
    enter(box);
    EXPECT_FALSE(box.activeSelf());
  }
  // The fill image shows the charge as a fraction, so 100 reads as 1.0. The overtake below adds
  // 10, from 85 to 95.
  EXPECT_EQ(bike().Boostercount, 100.0f);
  EXPECT_FLOAT_EQ(hud->Boosterfillimg->fillAmount(), 1.0f);
  bike().Boostercount = 85.0f;
  enter(triggerObject("Scoretrigger", "Car overtake"));
  EXPECT_EQ(bike().Boostercount, 95.0f);
}

// The first magnet alone would end at 7 s. The second comes at 5 s and restarts the time, so the
// end is due at 12 s: still on at 11.9, off at 12.1. If the two durations were added up it would
// last until 14.
TEST_F(ContactsTest, ASecondMagnetKeepsItOnUntilSevenSecondsAfterIt) {
  enter(triggerObject("Magnet", "Magnet box"));
  EXPECT_TRUE(Gamecontrol::Magnetpower);
  EXPECT_TRUE(bike().Magneteffect->activeSelf());
  wait(5.0);
  engine::GameObject& second = triggerObject("Magnet", "Magnet box");
  enter(second);
  EXPECT_FALSE(second.activeSelf());
  wait(6.9);
  EXPECT_TRUE(Gamecontrol::Magnetpower) << "11.9 s after the first";
  wait(0.2);
  EXPECT_FALSE(Gamecontrol::Magnetpower);
  EXPECT_FALSE(bike().Magneteffect->activeSelf());
  EXPECT_EQ(RideStats::magnets, 2);
}

TEST_F(ContactsTest, OvertakesCountEveryVehicleAndHeavyOnesTowardsAnOvertakeMission) {
  struct Case {
    const char* vehicle;
    bool missionmode;
    int type;
    int missionHeavy;  // counted towards the mission
    int heavy;         // counted in the ride's tally
  };
  // "Heavy" in the name decides the ride's tally. The mission's count also needs mission mode and
  // type 2, so the last two rows, each lacking one of these, count 0 there and 1 in the tally.
  const Case cases[] = {
      {"Heavy truck trigger", true, 2, 1, 1},
      {"Sedan trigger", true, 2, 0, 0},
      {"Heavy bus trigger", false, 2, 0, 1},
      {"Heavy bus trigger", true, 0, 0, 1},
  };
  // Runs on over the cases, as the two totals compared with it are not reset; the heavy counters
  // are, so each row stands alone.
  int overtakes = 0;
  for (const Case& c : cases) {
    Menupage::Missionmode = c.missionmode;
    hud->Missiontype = c.type;
    hud->OvertakeHeavyvehilcecount = 0;
    // Out of reach for a single overtake, which keeps the mission open until the part after the
    // loop.
    hud->Overtakevehicletarget = 5;
    RideStats::heavyOvertakes = 0;
    engine::GameObject& trigger = triggerObject("Scoretrigger", c.vehicle);
    enter(trigger);
    ++overtakes;
    EXPECT_FALSE(trigger.activeSelf()) << c.vehicle;
    EXPECT_EQ(hud->Overtakenvehiclecount, overtakes) << c.vehicle;
    EXPECT_EQ(RideStats::overtakes, overtakes) << c.vehicle;
    EXPECT_EQ(hud->OvertakeHeavyvehilcecount, c.missionHeavy) << c.vehicle;
    EXPECT_EQ(RideStats::heavyOvertakes, c.heavy) << c.vehicle;
  }
  EXPECT_FALSE(bike().Missionfinished);
  mission(2);
  hud->Overtakevehicletarget = 2;
  // One short of the target of 2, so the next heavy vehicle meets the mission.
  hud->OvertakeHeavyvehilcecount = 1;
  enter(triggerObject("Scoretrigger", "Heavy truck trigger"));
  EXPECT_TRUE(bike().Missionfinished);
  EXPECT_TRUE(bike().Dontcrashnow);
  steps(1);
  EXPECT_EQ(hud->missionFinished, 1);
}

TEST_F(ContactsTest, CoinsCountTowardsACoinsMissionOnlyWithATarget) {
  struct Case {
    bool missionmode;
    int type;
    int target;
    int counted;
    bool met;
  };
  // Collectedcoins rises to 3 in each row. The mission's own count needs mission mode and a target
  // above 0; the last row shows that type 1 counts the coins too but is not met by them.
  const Case cases[] = {{false, 0, 3, 0, false}, {true, 0, 0, 0, false}, {true, 0, 3, 3, true}, {true, 1, 3, 3, false}};
  for (const Case& c : cases) {
    Gamecontrol::Collectedcoins = 0;
    Menupage::Missionmode = c.missionmode;
    hud->Missiontype = c.type;
    hud->Coinstarget = c.target;
    hud->Collectedcoincount = 0;
    bike().Missionfinished = false;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& coin = triggerObject("Coin", "Coin");
      enter(coin);
      // A collected coin is shrunk to nothing but stays active, unlike the boxes and magnets,
      // which are switched off.
      EXPECT_EQ(coin.transform().localScale(), engine::Vec3(0.0f));
      EXPECT_TRUE(coin.activeSelf());
    }
    EXPECT_EQ(Gamecontrol::Collectedcoins, 3);
    EXPECT_EQ(hud->Collectedcoincount, c.counted) << c.target;
    EXPECT_EQ(bike().Missionfinished, c.met) << c.target << " type " << c.type;
  }
  EXPECT_TRUE(bike().Coineffect[0]->activeSelf());
}

TEST_F(ContactsTest, AFlyingCoinSparklesWithoutCounting) {
  engine::GameObject& flying = triggerObject("Dummycoin", "Coinobj");
  enter(flying);
  EXPECT_FALSE(flying.activeSelf());
  EXPECT_EQ(Gamecontrol::Collectedcoins, 0);
  EXPECT_TRUE(bike().Coineffect[0]->getComponent<engine::ParticleEffect>()->isEmitting());
}

TEST_F(ContactsTest, AStuntsMissionIsMetOneSecondAfterTheThirdRamp) {
  mission(4);
  hud->Stuntstarget = 3;
  // Each stunt is scored one second after its ramp: not yet at 0.9 s, counted at 1.05 s. Touching
  // the road then ends the flight before the next ramp.
  for (int n = 1; n <= 3; ++n) {
    engine::GameObject& ramp = solid("Ramp");
    bike().speed = 20.0f;
    touch(ramp);
    EXPECT_FALSE(ramp.activeSelf());
    EXPECT_TRUE(bike().IsInAir);
    // The trigger may already have been used up by the change to the Jump state, so either sign
    // will do.
    EXPECT_TRUE(jump->isTriggerSet("Jump") || jump->currentState() == "Jump");
    wait(0.9);
    EXPECT_FALSE(bike().Missionfinished) << n;
    wait(0.15);
    EXPECT_EQ(hud->Performedstunts, n);
    hit("Base", 20.0f);
    EXPECT_FALSE(bike().IsInAir) << "landed";
  }
  EXPECT_TRUE(bike().Missionfinished);
  EXPECT_TRUE(logged("Exist in downforce...."));
  EXPECT_TRUE(logged("car land sound playing"));
  EXPECT_TRUE(bike().Landsoundsource->isPlaying());
  // Three stunts at 10 each.
  EXPECT_EQ(bike().Boostercount, 30.0f);
}

TEST_F(ContactsTest, ASlowRampIsNoJump) {
  engine::GameObject& ramp = solid("Ramp");
  bike().speed = 10.0f;
  touch(ramp);
  EXPECT_TRUE(ramp.activeSelf());
  EXPECT_FALSE(bike().IsInAir);
}

// The crash comes at 0.5 s and the stunt would be scored at 1 s. By 1.1 s the log line shows that
// the delayed part still ran, yet it gave neither stunt nor charge.
TEST_F(ContactsTest, AJumpCutShortByACrashScoresNothing) {
  mission(4);
  hud->Stuntstarget = 1;
  hit("Ramp", 20.0f);
  wait(0.5);
  hitTraffic(20.0f);
  ASSERT_TRUE(Gamecontrol::Gamestopnow);
  wait(0.6);
  EXPECT_TRUE(logged("Exist in downforce...."));
  EXPECT_EQ(hud->Performedstunts, 0);
  EXPECT_EQ(bike().Boostercount, 0.0f);
  EXPECT_FALSE(bike().Missionfinished);
  wait(4.0);
  EXPECT_EQ(hud->missionFinished, 0);
}

TEST_F(ContactsTest, ACheckpointMeetsTheObjectiveWhateverTheMission) {
  mission(1);
  enter(triggerObject("Checkpoint", "Checkpoint"));
  EXPECT_TRUE(bike().Missionfinished);
  EXPECT_TRUE(bike().Shieldobj->activeSelf());
  steps(1);
  EXPECT_EQ(hud->missionFinished, 1);
}

TEST_F(ContactsTest, TheRaceFinishClearsTheFailureOnlyForTheFirstAndSchedulesResultsOnce) {
  struct Case {
    int before;  // riders already past the finish
    bool failedAfter;
  };
  // The first rider goes from position 0 to 1 and has the failure cleared; the second goes from 1
  // to 2 and keeps it.
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    bike().Missionfinished = false;
    hud->raceFinished = 0;
    hud->Playerpostion = c.before;
    hud->Challengefailed = true;
    enter(triggerObject("Multiplayercheckpoint", "Finish"));
    EXPECT_EQ(hud->Playerpostion, c.before + 1);
    EXPECT_EQ(hud->Challengefailed, c.failedAfter) << c.before;
    // A second entry while the results are pending must not schedule them again: raceFinished is 0
    // at 1.9 s, 1 at 2.1 s and still 1 at 4.6 s.
    enter(triggerObject("Multiplayercheckpoint", "Finish"));
    wait(1.9);
    EXPECT_EQ(hud->raceFinished, 0);
    wait(0.2);
    EXPECT_EQ(hud->raceFinished, 1) << c.before;
    wait(2.5);
    EXPECT_EQ(hud->raceFinished, 1) << c.before;
  }
}
