/*
 * Exercises calls scheduled by operation name on a component, which run when the world's clock
 * reaches their time. Each test sets up probes, schedules calls, advances the world by frames or
 * seconds, and then reads counters or the shared journal. Nothing runs by itself between those
 * advances, so every expected count follows from the time stepped.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

using testing_support::Probe;
using testing_support::TestWorld;

namespace {

struct DeferredTest : ::testing::Test {
  std::vector<std::string> journal;  // outlives the world, which journals its teardown
  TestWorld world;
  Probe& probe(const char* name = "p") {
    Probe& p = world.createObject(name).addComponent<Probe>(journal, name);
    // One frame passes before the test schedules anything, so its delays count from after that
    // frame.
    world.frames(1);
    return p;
  }
};

// Re-arms its own call from inside it, as the spawner does when it changes a period.
class SelfCanceller : public engine::Component {
 public:
  int calls = 0;
  void Tick() {
    ++calls;
    cancelInvoke("Tick");
  }
  // The table ties the string given to invoke or cancelInvoke to a member function. It is static,
  // so all instances share one copy.
  const engine::Operations& operations() const override {
    static const engine::Operations ops{engine::op("Tick", &SelfCanceller::Tick)};
    return ops;
  }
};

}  // namespace

TEST_F(DeferredTest, DelayZeroRunsAtTheNextFrameNotThisOne) {
  Probe& p = probe();
  p.invoke("Ping", 0.0f);
  EXPECT_EQ(p.pings, 0);
  world.frames(1);
  EXPECT_EQ(p.pings, 1);
  world.frames(3);
  EXPECT_EQ(p.pings, 1);
}

TEST_F(DeferredTest, DelayIsGameTime) {
  Probe& p = probe();
  p.invoke("Ping", 0.5f);
  // The checks stand on either side of the due time, at 0.475 and 0.525 s, so rounding of summed
  // frame times can't decide the result.
  world.seconds(0.475);
  EXPECT_EQ(p.pings, 0);
  world.seconds(0.05);
  EXPECT_EQ(p.pings, 1);
}

TEST_F(DeferredTest, RepeatingCallKeepsItsPeriod) {
  Probe& p = probe();
  p.invokeRepeating("Ping", 1.0f, 0.25f);
  world.seconds(0.975);
  EXPECT_EQ(p.pings, 0);
  world.seconds(1.8);  // calls at 1.0, 1.25 ... 2.75
  EXPECT_EQ(p.pings, 8);
  // A frame longer than the period still keeps the count right on average.
  world.seconds(1.0, 0.3);
  EXPECT_NEAR(p.pings, 12, 1);
}

TEST_F(DeferredTest, CancelStopsEveryCallOfThatNameOnThatComponentOnly) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  a.invokeRepeating("Ping", 0.0f, 0.1f);
  a.invokeRepeating("Ping", 0.05f, 0.1f);  // a second copy of the same name
  a.invoke("Pong", 0.2f);
  b.invokeRepeating("Ping", 0.0f, 0.1f);
  // Lets the zero-delay repetitions begin, so the cancel meets calls already under way as well as
  // waiting ones.
  world.frames(1);
  a.cancelInvoke("Ping");
  const int aPings = a.pings;
  world.seconds(1.0);
  EXPECT_EQ(a.pings, aPings);
  EXPECT_GT(b.pings, 5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Pong"), 1);
}

TEST_F(DeferredTest, CallRunsOnInactiveObjectButNotOnDestroyedComponent) {
  Probe& hidden = probe("hidden");
  Probe& gone = probe("gone");
  hidden.invoke("Ping", 0.1f);
  gone.invoke("Ping", 0.1f);
  hidden.gameObject().setActive(false);
  world.destroy(gone.gameObject());
  world.seconds(0.5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hidden:Ping"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "gone:Ping"), 0);
}

TEST_F(DeferredTest, ACallMayCancelItsOwnRepetition) {
  auto& c = world.createObject("c").addComponent<SelfCanceller>();
  c.invokeRepeating("Tick", 0.1f, 0.1f);
  world.seconds(1.0);
  // Without the cancel there would be about ten calls in this second.
  EXPECT_EQ(c.calls, 1);
}

TEST_F(DeferredTest, TimeScaleZeroFreezesCallsAndPhysicsButNotFrames) {
  Probe& p = probe();
  p.invoke("Ping", 0.2f);
  world.clock().setTimeScale(0.0f);
  const int steps = p.physicsSteps;
  const int frames = p.frames;
  world.seconds(2.0);
  EXPECT_EQ(p.pings, 0);
  EXPECT_EQ(p.physicsSteps, steps);
  EXPECT_GT(p.frames, frames);
  world.clock().setTimeScale(1.0f);
  // No game time passed during the freeze, so the full 0.2 s delay was still to run.
  world.seconds(0.25);
  EXPECT_EQ(p.pings, 1);
}

TEST_F(DeferredTest, PhysicsStepsFollowTheFixedStep) {
  Probe& p = probe();
  const int before = p.physicsSteps;
  world.seconds(1.0);
  // 50 steps in one second means a fixed step of 0.02 s.
  EXPECT_EQ(p.physicsSteps - before, 50);
}

TEST_F(DeferredTest, UnknownOperationIsAnErrorLineNotACrash) {
  // Capture starts before the invoke, so the error is seen whether it is logged at scheduling or
  // when the call falls due.
  engine::LogCapture log;
  Probe& p = probe();
  p.invoke("Nope", 0.0f);
  world.frames(2);
  EXPECT_TRUE(log.containsError("Nope"));
}
