/*
 * Runs coin sets, pickup boxes and the pool of flying coins in a simulated world, mostly with the
 * bike held at z = 0 so that an object's z is its distance ahead. A set or box starts idle, is
 * checked about a second later, and then drives forward, waits or drops out by that distance. The
 * magnet takes coins from a driving set, adds to the static count and hands them to the pool,
 * whose coins fly to the bike. Tests therefore place objects, let time or a single frame pass,
 * then read flags, positions and the shared count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/PickupRide.h"
#include "world/Checkbooster.h"
#include "world/Coinset.h"

using testing_support::PickupRide;

namespace {

struct CoinsTest : ::testing::Test, PickupRide {
  Coinset& coinset(float z) {
    engine::GameObject* root = world.instantiate("Coinset", {0.0f, 0.0f, z});
    return *root->getComponent<Coinset>();
  }
  Checkbooster& box(float z) { return *world.instantiate("Booster", {0.0f, 0.0f, z})->getComponent<Checkbooster>(); }
  // Being active is not enough: a coin taken by contact stays active at scale zero, so the scale
  // has to match as well.
  static bool shown(const Coinset& set, std::size_t i) {
    const engine::GameObject& coin = *set.Allcoins[i];
    return coin.activeSelf() && coin.transform().localScale() == engine::Vec3(set.Scalefactor);
  }
  // Pool entries may be null, hence the test before the call; each active coin adds one.
  int flyingCoins() {
    int n = 0;
    for (const auto& c : Coinpool::Obj->Allcoins) n += c && c->activeSelf();
    return n;
  }
  // The set's coins moved so that coin i sits `ahead[i]` in front of the bike, all shown.
  void placeCoins(Coinset& set, float bike, std::initializer_list<float> ahead) {
    // With the root at the bike's z, a coin's local z is its distance ahead. The list must not be
    // longer than Allcoins, as the index is not checked.
    set.transform().setPosition({0.0f, 0.0f, bike});
    std::size_t i = 0;
    for (float a : ahead) {
      engine::GameObject& coin = *set.Allcoins[i++];
      coin.transform().setLocalPosition({0.0f, 1.0f, a});
      coin.transform().setLocalScale(engine::Vec3(1.0f));
      coin.setActive(true);
    }
    // Leftover coins are hidden so that they cannot add to the counts a test expects.
    for (; i < set.Allcoins.size(); ++i) set.Allcoins[i]->setActive(false);
    // Set by hand, which skips the one-second check; the magnet ignores a set that is not driving.
    set.Movenow = true;
  }
};

}  // namespace

TEST_F(CoinsTest, ALayoutShowsAnUnbrokenRunFromTheFirstTwoCoinsAndNeverTheLast) {
  Coinset& set = coinset(200.0f);
  const std::size_t n = set.Allcoins.size();
  // At least two coins show and the last does not, so fewer than three leave no valid run.
  ASSERT_GE(n, 3u);
  ASSERT_GE(set.Allanimators.size(), n);
  std::set<std::size_t> runs;
  for (int draw = 0; draw < 300; ++draw) {
    set.Resetelements();
    std::size_t run = 0;
    while (run < n && shown(set, run)) ++run;
    // The first coin not shown ends the run; from there on each must be both inactive and at scale
    // zero, which rules out gaps.
    for (std::size_t i = run; i < n; ++i) {
      ASSERT_FALSE(set.Allcoins[i]->activeSelf()) << "a gap in the run at " << i;
      ASSERT_EQ(set.Allcoins[i]->transform().localScale(), engine::Vec3(0.0f));
    }
    for (std::size_t i = 0; i < run; ++i) ASSERT_TRUE(set.Allanimators[i]->enabled());
    ASSERT_GE(run, 2u);
    ASSERT_LT(run, n);
    runs.insert(run);
    EXPECT_FALSE(set.Movenow);
  }
  // Runs go from 2 to n - 1, which is n - 2 lengths, so seeing more than two takes a set of five
  // or more.
  EXPECT_GT(runs.size(), 2u) << "the run length is drawn, not fixed";
}

TEST_F(CoinsTest, ASetOfTwoShowsBothCoins) {
  Coinset& set = coinset(200.0f);
  // With two coins the minimum of two wins over hiding the last. Both lists are cut together to
  // keep coin and animator indices paired.
  set.Allcoins.resize(2);
  set.Allanimators.resize(2);
  for (int draw = 0; draw < 20; ++draw) {
    set.Resetelements();
    EXPECT_TRUE(shown(set, 0));
    EXPECT_TRUE(shown(set, 1));
  }
}

TEST_F(CoinsTest, ASetDrivesOnlyWhenMoreThanAHundredAheadAtACheckAndParksFiftyBehind) {
  holdBike(0.0f);
  struct Case {
    float z;
    bool drives;
    bool parks;
  };
  // Pairs on either side of each limit show that both are strict: 100 waits and 100.5 drives, -50
  // waits and -50.5 parks.
  const Case cases[] = {{100.0f, false, false}, {100.5f, true, false}, {160.0f, true, false},
                        {-50.0f, false, false}, {-50.5f, false, true}};
  for (const Case& c : cases) {
    Coinset& set = coinset(c.z);
    world.seconds(0.95, kStep);
    EXPECT_FALSE(set.Movenow) << c.z << ": no check before 1 s";
    world.seconds(0.1, kStep);
    EXPECT_EQ(set.Movenow, c.drives) << c.z;
    // Parking shows in the animators; a set that merely waits, like the one at 100, keeps them
    // running.
    EXPECT_EQ(set.Allanimators[0]->enabled(), !c.parks) << c.z;
    const float before = set.transform().position().z;
    world.seconds(1.0, kStep);
    const float moved = set.transform().position().z - before;
    if (c.drives) {
      EXPECT_NEAR(moved, 25.0f, 0.6f) << c.z;
    } else {
      EXPECT_NEAR(moved, 0.0f, 1e-3f) << c.z;
    }
    world.destroy(set.gameObject());
  }
}

TEST_F(CoinsTest, ADrivingSetThatFallsBehindParksWhereItIsUntilTheSpawnerLaysItOutAgain) {
  holdBike(0.0f);
  Coinset& set = coinset(150.0f);
  world.seconds(1.05, kStep);
  ASSERT_TRUE(set.Movenow);
  // Even driving on at 25 per second for 2 s it gets no further than -80, so a check in that time
  // finds it beyond the limit of 50 behind.
  set.transform().setPosition({0.0f, 0.0f, -130.0f});  // the bike has raced past it
  world.seconds(2.0, kStep);
  ASSERT_FALSE(set.Movenow);
  EXPECT_FALSE(set.Allanimators[0]->enabled());
  const float parked = set.transform().position().z;
  // Far enough ahead to drive if checks were still running, so staying put shows that they ended.
  set.transform().setPosition({0.0f, 0.0f, 300.0f});
  world.seconds(4.0, kStep);
  EXPECT_FALSE(set.Movenow) << "its checks stopped when it parked";
  EXPECT_NEAR(set.transform().position().z, 300.0f, 1e-3f) << "it does not drift";
  EXPECT_LT(parked, -50.0f);
  set.Resetelements();
  EXPECT_TRUE(set.Allanimators[0]->enabled());
  world.seconds(1.05, kStep);
  EXPECT_TRUE(set.Movenow);
}

TEST_F(CoinsTest, TheMagnetTakesOnlyCoinsStrictlyBetweenTwentyAndThirtyAheadAndCountsEachOnce) {
  holdBike(0.0f);
  Coinset& set = coinset(0.0f);
  stillFrame();
  bike().EnableMagnet();
  placeCoins(set, 0.0f, {20.0f, 25.0f, 30.0f, 19.0f, 31.0f});
  stillFrame();
  EXPECT_TRUE(set.Allcoins[0]->activeSelf());
  EXPECT_FALSE(set.Allcoins[1]->activeSelf());
  for (std::size_t i = 2; i < 5; ++i) EXPECT_TRUE(set.Allcoins[i]->activeSelf()) << i;
  EXPECT_EQ(Gamecontrol::Collectedcoins, 1);
  ASSERT_EQ(flyingCoins(), 1);
  const engine::GameObject& flying = *Coinpool::Obj->Allcoins[0];
  EXPECT_EQ(flying.transform().localScale(), engine::Vec3(1.5f));
  // The flying coin starts where the taken one was; the tolerance leaves room for movement within
  // the same frame.
  EXPECT_NEAR(flying.transform().position().z, 25.0f, 0.5f);
  stillFrame();
  EXPECT_EQ(Gamecontrol::Collectedcoins, 1) << "taken once";
}

TEST_F(CoinsTest, TheMagnetLeavesSetsThatAreNotDriving) {
  holdBike(0.0f);
  Coinset& set = coinset(0.0f);
  bike().EnableMagnet();
  placeCoins(set, 0.0f, {25.0f, 26.0f});
  // Undoes the flag placeCoins set. Both coins are within the magnet's reach, so the flag alone
  // must hold it back.
  set.Movenow = false;
  stillFrame();
  EXPECT_TRUE(set.Allcoins[0]->activeSelf());
  EXPECT_EQ(Gamecontrol::Collectedcoins, 0);
}

TEST_F(CoinsTest, ACoinAlreadyTakenByContactIsNotCountedAgainByTheMagnet) {
  holdBike(0.0f);
  Coinset& set = coinset(0.0f);
  placeCoins(set, 0.0f, {25.0f, 26.0f});
  enter(*set.Allcoins[0]);
  // Contact shrinks the coin but leaves it active; the zero scale is what tells the magnet it is
  // already taken.
  EXPECT_EQ(set.Allcoins[0]->transform().localScale(), engine::Vec3(0.0f));
  EXPECT_EQ(Gamecontrol::Collectedcoins, 1);
  bike().EnableMagnet();
  stillFrame();
  EXPECT_EQ(Gamecontrol::Collectedcoins, 2) << "only the untouched coin";
  EXPECT_EQ(flyingCoins(), 1);
  EXPECT_TRUE(set.Allcoins[0]->activeSelf()) << "a shrunk coin stays as it is";
}

TEST_F(CoinsTest, WithAllTenFlyingCoinsBusyAMagnetisedCoinIsStillCountedAndHidden) {
  holdBike(0.0f);
  Coinset& set = coinset(0.0f);
  // Fills the pool with coins 500 ahead, too far away to reach the bike and free a slot during the
  // one frame tested.
  for (int i = 0; i < Coinpool::kPoolSize; ++i) Coinpool::Obj->Enablecoinnow({30.0f, 1.0f, 500.0f});
  ASSERT_EQ(flyingCoins(), 10);
  bike().EnableMagnet();
  placeCoins(set, 0.0f, {25.0f});
  stillFrame();
  EXPECT_EQ(Gamecontrol::Collectedcoins, 1);
  EXPECT_FALSE(set.Allcoins[0]->activeSelf());
  // The pool does not grow: the coin is counted and hidden without a flying copy.
  EXPECT_EQ(flyingCoins(), 10);
}

TEST_F(CoinsTest, FlyingCoinsHomeInAndTheBikeTakesThemWithoutCountingAgain) {
  holdBike(0.0f);
  Coinset& set = coinset(0.0f);
  bike().EnableMagnet();
  placeCoins(set, 0.0f, {24.0f, 26.0f});
  stillFrame();
  ASSERT_EQ(flyingCoins(), 2);
  // Counting happens when the magnet takes a coin, so the later contact of the flying copy must
  // leave the total at 2.
  ASSERT_EQ(Gamecontrol::Collectedcoins, 2);
  world.seconds(1.0, kStep);
  EXPECT_EQ(flyingCoins(), 0) << "the bike's trigger took them";
  EXPECT_EQ(Gamecontrol::Collectedcoins, 2);
  EXPECT_TRUE(bike().Coineffect[0]->activeSelf()) << "each one sparkles";
}

TEST_F(CoinsTest, AStoppedRideFreezesSetsAndBoxesUntilItResumes) {
  holdBike(0.0f);
  Coinset& set = coinset(150.0f);
  // At 80 the box is past its limit of 50, and the set at 150 is past its own of 100, so both are
  // moving before the stop.
  Checkbooster& pickup = box(80.0f);
  world.seconds(1.05, kStep);
  ASSERT_TRUE(set.Movenow);
  ASSERT_TRUE(pickup.Movenow);
  bike().Stopgamenow();
  world.frames(1, kStep);
  EXPECT_TRUE(set.Coinsetrigidbody->isKinematic());
  EXPECT_TRUE(pickup.Currentboosterrigidbody->isKinematic());
  const float setZ = set.transform().position().z, boxZ = pickup.transform().position().z;
  world.seconds(2.0, kStep);
  EXPECT_FLOAT_EQ(set.transform().position().z, setZ);
  EXPECT_FLOAT_EQ(pickup.transform().position().z, boxZ);
  bike().Resumegamenow();
  world.seconds(1.0, kStep);
  EXPECT_FALSE(set.Coinsetrigidbody->isKinematic());
  // One second of driving gives 25; the two stopped seconds are not made up, which would give
  // about 75.
  EXPECT_NEAR(set.transform().position().z - setZ, 25.0f, 0.6f);
  EXPECT_NEAR(pickup.transform().position().z - boxZ, 25.0f, 0.6f);
}

TEST_F(CoinsTest, ABoxDrawsBoosterOrMagnetAnewAtEveryReuse) {
  Checkbooster& pickup = box(60.0f);
  int magnets = 0;
  const int draws = 900;
  for (int i = 0; i < draws; ++i) {
    // Switching the object off and on stands for a reuse, and the draw happens again on that
    // cycle.
    pickup.gameObject().setActive(false);
    pickup.gameObject().setActive(true);
    const bool magnet = pickup.gameObject().compareTag("Magnet");
    ASSERT_TRUE(magnet || pickup.gameObject().compareTag("Booster"));
    ASSERT_EQ(pickup.Magnetobj->activeSelf(), magnet);
    ASSERT_EQ(pickup.Boosterobj->activeSelf(), !magnet);
    ASSERT_FALSE(pickup.Movenow);
    magnets += magnet;
  }
  // Five in nine of 900 draws is 500 magnets; the margin of 0.06 accepts roughly 446 to 554, over
  // three standard deviations either way.
  EXPECT_NEAR(magnets / double(draws), 5.0 / 9.0, 0.06);
}

TEST_F(CoinsTest, ABoxDrivesFiftyAheadAndSwitchesItselfOffFiftyBehind) {
  holdBike(0.0f);
  struct Case {
    float z;
    bool drives;
    bool off;
  };
  // The same strict limits as for sets, but driving starts at 50 ahead, and falling behind
  // switches the whole object off.
  const Case cases[] = {{50.0f, false, false}, {50.5f, true, false}, {-50.0f, false, false}, {-50.5f, false, true}};
  for (const Case& c : cases) {
    Checkbooster& pickup = box(c.z);
    world.seconds(1.05, kStep);
    EXPECT_EQ(pickup.Movenow, c.drives) << c.z;
    EXPECT_EQ(pickup.gameObject().activeSelf(), !c.off) << c.z;
    world.destroy(pickup.gameObject());
  }
}
