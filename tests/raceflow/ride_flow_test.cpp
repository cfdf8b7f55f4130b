#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "raceflow/FlowFixture.h"

using testing_support::FlowRide;

namespace {

// What the bike's contacts do when a rider passes the race checkpoint.
void playerPasses(UIcontrol& ui) {
  ++ui.Playerpostion;
  if (ui.Playerpostion <= 1) ui.Challengefailed = false;
  ui.invoke("ShowmultiplayerLevelfinished", 2.0f);
}
void riderPasses(UIcontrol& ui) {
  ++ui.Playerpostion;
  if (ui.Playerpostion != 1) return;
  ui.Challengefailed = true;
  ui.invoke("ShowmultiplayerLevelfinished", 2.0f);
}

struct MissionCase {
  int mission;       // 0-based
  int count;         // missions open before the ride
  int storedCount;   // after it
  bool paysReward;
};

class MissionPayout : public ::testing::TestWithParam<MissionCase> {};

}  // namespace

TEST_P(MissionPayout, ACompletedMissionOpensTheNextOnceAndPaysTheRideOnce) {
  const MissionCase c = GetParam();
  FlowRide r;
  r.store().setInt(Upgradepage::Totalcash, 100);
  r.store().setInt(Upgradepage::Totalchallengesunlocked, c.count);
  Menupage::Missionmode = true;
  UIcontrol::Missionnumber = c.mission;
  UIcontrol& ui = r.startRide();
  r.seconds(8.0);
  Gamecontrol::Collectedcoins = 12;  // coins taken on the way
  r.bike().Objectivemet();
  r.seconds(0.1);
  // The next mission opens together with the payout, in one commit, not before it.
  EXPECT_EQ(r.store().getInt(Upgradepage::Totalchallengesunlocked), c.count);
  EXPECT_EQ(FlowRide::text(ui.MissionText), "MISSION COMPLETED!");
  r.seconds(3.0);
  ASSERT_TRUE(FlowRide::shown(ui.Levelcompleteset));
  EXPECT_EQ(r.store().getInt(Upgradepage::Totalchallengesunlocked), c.storedCount);
  EXPECT_TRUE(Gamecontrol::Gamestopnow);
  const int reward = c.paysReward ? ui.Allmissions[static_cast<std::size_t>(c.mission)].Missionrewardvalue : 0;
  EXPECT_EQ(r.wallet(), 100 + 12 + reward);
  EXPECT_EQ(FlowRide::text(ui.Multiplayertext), "YOU WON!");
  EXPECT_TRUE(FlowRide::shown(ui.Unlockallbikebtn));
  // Staying on the results until long after the mission's time has gone pays nothing more.
  r.seconds(150.0);
  EXPECT_EQ(r.wallet(), 100 + 12 + reward);
  EXPECT_FALSE(FlowRide::shown(ui.Resumpageset));
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionPayout,
                         ::testing::Values(MissionCase{0, 1, 2, true},     // the newest open one
                                           MissionCase{0, 3, 3, false},    // played before
                                           MissionCase{14, 15, 16, true},  // the last one
                                           MissionCase{4, 16, 16, false},
                                           MissionCase{3, 1, 1, false},     // locked: from the command line
                                           MissionCase{14, 2, 2, false}));

TEST(RideFlow, AMissionShowsItsObjectiveCountsDownAndTicksFromFiftyNine) {
  FlowRide r;
  Menupage::Missionmode = true;
  UIcontrol::Missionnumber = 0;  // 60 s, ride 400
  UIcontrol& ui = r.startRide();
  ASSERT_EQ(ui.Allmissions[0].Missiontime, 60.0f);
  r.seconds(1.05);
  EXPECT_TRUE(FlowRide::shown(ui.Missionobj));
  EXPECT_EQ(FlowRide::text(ui.MissionText), "TRAVEL 400 DISTANCE");
  EXPECT_EQ(ui.Missiontype, 1);
  EXPECT_FLOAT_EQ(ui.Distancetarget, 400.0f);
  EXPECT_TRUE(FlowRide::shown(ui.Missiontimerobj));
  EXPECT_FALSE(FlowRide::shown(ui.Countdownset));
  const std::pair<double, engine::Ref<engine::GameObject> UIcontrol::*> pictures[] = {
      {2.05, &UIcontrol::Count3}, {3.05, &UIcontrol::Count2}, {4.05, &UIcontrol::Count1}, {5.05, &UIcontrol::Countgo}};
  double now = 1.05;
  for (const auto& [at, picture] : pictures) {
    r.seconds(at - now);
    now = at;
    EXPECT_TRUE(FlowRide::shown(ui.Countdownset)) << at;
    EXPECT_TRUE(FlowRide::shown(ui.*picture)) << at;
    EXPECT_FALSE(FlowRide::shown(ui.Ingamecontrols)) << at;
  }
  r.seconds(1.0);  // 6 s: the controls come up and the panel has hidden itself
  EXPECT_TRUE(FlowRide::shown(ui.Ingamecontrols));
  EXPECT_FALSE(FlowRide::shown(ui.Countdownset));
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "");
  r.seconds(1.0);  // 7 s: the first tick
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "0:59");
  r.seconds(29.0);
  EXPECT_EQ(FlowRide::text(ui.Missiontimershowtext), "0:30");
}

struct RaceCase {
  const char* name;
  bool playerFirst;
  bool bothPass;  // the other rider follows one second later
  int paid;       // from 12 coins and a reward of 300
};

class RacePayout : public ::testing::TestWithParam<RaceCase> {};

TEST_P(RacePayout, TheFirstRiderThroughDecidesAndTheRideIsPaidOnce) {
  const RaceCase c = GetParam();
  FlowRide r;
  Menupage::IsMultiplayer = true;
  UIcontrol& ui = r.startRide();
  r.seconds(0.1);
  EXPECT_GE(ui.Multiplayertargetdistance, 800);
  EXPECT_LE(ui.Multiplayertargetdistance, 2399);
  EXPECT_EQ(ui.Multiplayerrewardvalue % 100, 0);
  EXPECT_TRUE(FlowRide::shown(ui.Multiplayerset));
  EXPECT_EQ(FlowRide::text(ui.MissionText), "REACH CHECK POINT!");
  engine::GameObject* finish = r.world.findObject("MultiplayerCheckpoint");
  ASSERT_NE(finish, nullptr);
  EXPECT_NEAR(finish->transform().position().z, r.bike().initialpos + 4.0f * static_cast<float>(ui.Multiplayertargetdistance), 0.5f);
  ui.Multiplayerrewardvalue = 300;
  r.seconds(20.0);
  Gamecontrol::Collectedcoins = 12;
  c.playerFirst ? playerPasses(ui) : riderPasses(ui);
  if (c.bothPass) {
    r.seconds(1.0);
    c.playerFirst ? riderPasses(ui) : playerPasses(ui);
  }
  r.seconds(10.0);
  EXPECT_TRUE(FlowRide::shown(ui.Levelcompleteset));
  EXPECT_EQ(FlowRide::text(ui.Multiplayertext), c.playerFirst ? "YOU WON!" : "YOU LOSE!");
  EXPECT_EQ(r.wallet(), c.paid);
  EXPECT_EQ(FlowRide::text(ui.Totalcoins), std::to_string(c.paid));
  EXPECT_EQ(UIcontrol::Nooftimesintogame, 1);
}

INSTANTIATE_TEST_SUITE_P(Races, RacePayout,
                         ::testing::Values(RaceCase{"won", true, false, 312}, RaceCase{"lost", false, false, 12},
                                           RaceCase{"wonThenRiderPasses", true, true, 312},
                                           RaceCase{"lostThenPlayerPasses", false, true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RideFlow, ResultsPagesOfFreeRidesAlternateTheUnlockButtonsAndMissionsShowTheirOwn) {
  FlowRide r;
  const bool bikesExpected[] = {false, true, false};
  for (bool bikes : bikesExpected) {
    UIcontrol& ui = r.startRide();
    r.seconds(1.0);
    r.goHome();
    EXPECT_EQ(FlowRide::shown(ui.Unlockallbikebtn), bikes);
    EXPECT_EQ(FlowRide::shown(ui.Unlockallchallengesbtn), !bikes);
  }
  EXPECT_EQ(UIcontrol::Nooftimesintogame, 3);
  // A mission left before it was won is lost: the missions button, and no ride counted.
  Menupage::Missionmode = true;
  UIcontrol& ui = r.startRide();
  r.seconds(8.0);
  r.goHome();
  EXPECT_EQ(FlowRide::text(ui.Multiplayertext), "YOU LOSE!");
  EXPECT_TRUE(FlowRide::shown(ui.Unlockallchallengesbtn));
  EXPECT_FALSE(FlowRide::shown(ui.Unlockallbikebtn));
  EXPECT_EQ(UIcontrol::Nooftimesintogame, 3);
}

TEST(RideFlow, AnOvertakeMissionsResultsCountTheHeavyVehiclesOnly) {
  for (const bool overtakeMission : {true, false}) {
    FlowRide r;
    Menupage::Missionmode = overtakeMission;
    UIcontrol::Missionnumber = 2;  // overtake heavy vehicles
    UIcontrol& ui = r.startRide();
    r.seconds(8.0);
    ui.Overtakenvehiclecount = 5;
    ui.OvertakeHeavyvehilcecount = 2;
    r.goHome();
    EXPECT_EQ(FlowRide::text(ui.Overtakecounttext), overtakeMission ? "2" : "5");
  }
}

// The ride HUD counts the heavy vehicles passed in an overtake mission, and only there.
TEST(RideFlow, AnOvertakeMissionShowsItsHeavyCountAsItGrows) {
  struct Case {
    int mission;
    bool counted;
  };
  for (const Case c : {Case{2, true}, Case{12, true}, Case{0, false}}) {
    SCOPED_TRACE(c.mission + 1);
    FlowRide r;
    Menupage::Missionmode = true;
    UIcontrol::Missionnumber = c.mission;
    r.store().setInt(Upgradepage::Totalchallengesunlocked, 15);
    UIcontrol& ui = r.startRide();
    r.seconds(7.0);
    ASSERT_TRUE(ui.overTakeUpdateTxt);
    EXPECT_EQ(ui.overTakeUpdateTxt->gameObject().activeInHierarchy(), c.counted);
    if (!c.counted) continue;
    EXPECT_EQ(FlowRide::text(ui.overTakeUpdateTxt), "0");
    for (const char* name : {"Heavy truck pass", "Car pass", "Heavy bus pass"}) {
      engine::GameObject& pass = r.world.createObject(name);
      pass.setTag("Scoretrigger");
      pass.addComponent<engine::Collider>().setTrigger(true);
      pass.transform().setPosition({40.0f, 0.0f, 0.0f});
      r.world.sendTriggerEnter(r.bike().gameObject(), *pass.getComponent<engine::Collider>());
    }
    EXPECT_EQ(FlowRide::text(ui.overTakeUpdateTxt), "2");
  }
}

TEST(RideFlow, ScorePopUpsShowPlusTheScoreAndOnlyHighScoresBringPraise) {
  FlowRide r;
  UIcontrol& ui = r.startRide();
  r.seconds(7.0);
  ui.ShowScoretext(6);
  EXPECT_EQ(FlowRide::text(ui.Scoretexts[0]), "+6");
  EXPECT_TRUE(ui.Scoretexts[0]->gameObject().activeSelf());
  EXPECT_FALSE(FlowRide::shown(ui.Experttextobj));
  ui.ShowScoretext(9);
  EXPECT_EQ(FlowRide::text(ui.Scoretexts[1]), "+9");
  EXPECT_TRUE(FlowRide::shown(ui.Experttextobj));
  const auto& words = ui.Exclamatorytexts;
  EXPECT_NE(std::find(words.begin(), words.end(), FlowRide::text(ui.Experttext)), words.end());
  ui.ShowScoretext(3);
  ui.ShowScoretext(4);  // all three are showing: this one is dropped
  EXPECT_EQ(FlowRide::text(ui.Scoretexts[2]), "+3");
  // They hide themselves, so the next score finds the first one free again.
  r.seconds(1.5);
  for (const auto& t : ui.Scoretexts) EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_FALSE(FlowRide::shown(ui.Experttextobj));
  ui.ShowScoretext(5);
  EXPECT_EQ(FlowRide::text(ui.Scoretexts[0]), "+5");
}

TEST(RideFlow, AnUntakenContinueOfferEmptiesInFiveSecondsIntoTheResults) {
  FlowRide r;
  r.store().setInt(Upgradepage::Totalcash, 40);
  UIcontrol& ui = r.startRide();
  r.seconds(8.0);
  Gamecontrol::Collectedcoins = 9;
  r.bike().Stopgamenow();  // the crash
  ui.invoke("Showresumepage", 2.0f);
  r.seconds(2.02);
  ASSERT_TRUE(FlowRide::shown(ui.Resumpageset));
  r.seconds(2.5);
  EXPECT_NEAR(ui.Resumeimage->fillAmount(), 0.5f, 0.03f);
  EXPECT_EQ(ui.Resumeimage->fillMethod(), engine::Image::FillMethod::Radial360);
  // The continue video needs the ad scheduler, which this build does not have: nothing happens.
  EXPECT_TRUE(r.click("watchvideobuttonclicked"));
  r.seconds(2.52);
  EXPECT_FALSE(FlowRide::shown(ui.Resumpageset));
  EXPECT_TRUE(FlowRide::shown(ui.Levelcompleteset));
  EXPECT_EQ(r.wallet(), 49);
  EXPECT_EQ(FlowRide::text(ui.Collectedcoins), "9");
  // Leaving for the menu clears the ride's tallies.
  EXPECT_TRUE(r.click("Nextbuttonclicked"));
  EXPECT_TRUE(FlowRide::shown(ui.Loadingset));
  r.seconds(0.1);
  EXPECT_EQ(r.world.scene().name, "Menu");
  EXPECT_EQ(Gamecontrol::Collectedcoins, 0);
  EXPECT_FALSE(Gamecontrol::Gamestopnow);
  EXPECT_EQ(r.wallet(), 49);
}

TEST(RideFlow, AWonObjectiveAfterACrashStillShowsOneResultsPage) {
  // A jump counted just after a crash completes a stunts mission while the continue offer is up.
  FlowRide r;
  Menupage::Missionmode = true;
  UIcontrol::Missionnumber = 4;
  r.store().setInt(Upgradepage::Totalchallengesunlocked, 5);
  UIcontrol& ui = r.startRide();
  r.seconds(10.0);
  Gamecontrol::Collectedcoins = 3;
  r.bike().Stopgamenow();
  ui.invoke("Showresumepage", 2.0f);
  r.seconds(0.5);
  r.bike().Objectivemet();
  r.seconds(10.0);
  const int paid = 3 + ui.Allmissions[4].Missionrewardvalue;
  EXPECT_EQ(r.wallet(), paid);
  EXPECT_EQ(FlowRide::text(ui.Multiplayertext), "YOU WON!");
  EXPECT_FALSE(FlowRide::shown(ui.Resumpageset));
  r.seconds(100.0);
  EXPECT_EQ(r.wallet(), paid);
}

namespace {

// A race crash schedules the ride to go on by itself; a ride whose results show stays still.
struct StillCase {
  const char* name;
  bool home;  // leave from the pause menu half a second after the crash
};

class RaceCrashUnderResults : public ::testing::TestWithParam<StillCase> {};

void crashIntoTraffic(FlowRide& r) {
  engine::GameObject& car = r.world.createObject("Car");
  car.setTag("AI");
  car.addComponent<engine::Collider>();
  car.transform().setPosition({40.0f, 0.0f, 0.0f});
  engine::Collision hit;
  hit.collider = car.getComponent<engine::Collider>();
  hit.colliderObject = hit.gameObject = &car;
  r.bike().speed = 40.0f;
  r.world.sendContactBegin(r.bike().gameObject(), hit);
}

}  // namespace

TEST_P(RaceCrashUnderResults, NothingMovesOnceTheResultsShow) {
  const StillCase c = GetParam();
  FlowRide r;
  Menupage::IsMultiplayer = true;
  UIcontrol& ui = r.startRide();
  r.seconds(12.0);
  if (!c.home) {
    riderPasses(ui);  // the race is decided and its results come while the player lies crashed
    r.seconds(1.0);
  }
  crashIntoTraffic(r);
  ASSERT_TRUE(Gamecontrol::Gamestopnow);
  r.seconds(0.5);
  if (c.home) r.goHome();
  r.seconds(1.2);
  ASSERT_TRUE(FlowRide::shown(ui.Levelcompleteset));
  const float z = r.bike().transform().position().z;
  r.seconds(5.0);
  EXPECT_TRUE(Gamecontrol::Gamestopnow);
  EXPECT_TRUE(r.bike()._Bikerigidbody->isKinematic());
  EXPECT_FLOAT_EQ(r.bike().transform().position().z, z);
  EXPECT_FALSE(FlowRide::shown(ui.Ingamecontrols));
  EXPECT_TRUE(FlowRide::shown(ui.Levelcompleteset));
}

INSTANTIATE_TEST_SUITE_P(Races, RaceCrashUnderResults,
                         ::testing::Values(StillCase{"homeAfterACrash", true}, StillCase{"decidedWhileCrashed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The theme's diagnostic line is written every ride but shows only to testers.
TEST(RideFlow, TheDiagnosticLineShowsOnlyUnderTheDebugHud) {
  for (const bool debug : {false, true}) {
    UIcontrol::debugHud = debug;
    FlowRide r;
    UIcontrol& ui = r.startRide();
    r.seconds(7.0);
    ASSERT_TRUE(ui.debugText);
    EXPECT_EQ(ui.debugText->gameObject().activeInHierarchy(), debug);
    UIcontrol::debugHud = false;
  }
}

// Praise words are shown to players as they are spelled.
TEST(RideFlow, PraiseWordsAreSpelledRight) {
  FlowRide r;
  UIcontrol& ui = r.startRide();
  r.seconds(7.0);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    ui.ShowScoretext(9);
    seen.insert(FlowRide::text(ui.Experttext));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"EXCELLENT!", "AWESOME!", "AWESTRUCK!", "SUPERB!", "GIGANTIC!"}));
}
