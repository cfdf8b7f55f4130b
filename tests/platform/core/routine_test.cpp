/*
 * Runs coroutines owned by a component and checks when the world resumes them. Starting a routine
 * runs it to its first wait; after that it moves on only as the test advances frames or seconds.
 * The strings and counter kept on the component show how far each one got.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using engine::Routine;
using testing_support::TestWorld;

namespace {

class Sequencer : public engine::Component {
 public:
  std::vector<std::string> steps;
  int resumes = 0;

  Routine Countdown() {
    steps.push_back("3");
    co_await engine::wait(1.0);
    steps.push_back("2");
    co_await engine::wait(1.0);
    steps.push_back("go");
  }
  Routine RealTime() {
    co_await engine::waitRealtime(0.5);
    steps.push_back("real");
  }
  // Never returns, so it ends only when its owner is destroyed.
  Routine EveryFrame() {
    for (;;) {
      ++resumes;
      co_await engine::nextFrame();
    }
  }
  // The flag is held by reference across frames, so the caller's variable must outlive the wait.
  Routine Until(bool& flag) {
    co_await engine::until([&flag] { return flag; });
    steps.push_back("until");
  }
};

struct RoutineTest : ::testing::Test {
  TestWorld world;
  // Initialised from world, which must therefore be declared above it.
  Sequencer& seq = world.createObject("s").addComponent<Sequencer>();
};

}  // namespace

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenWaitsGameSeconds) {
  auto handle = seq.startRoutine(seq.Countdown());
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"3"}));
  world.seconds(0.975);
  EXPECT_EQ(seq.steps.size(), 1u);
  // Total time is now 1.025 s, just past the first wait.
  world.seconds(0.05);
  EXPECT_EQ(seq.steps.size(), 2u);
  EXPECT_FALSE(handle.done());
  world.seconds(1.0);
  EXPECT_EQ(seq.steps.back(), "go");
  EXPECT_TRUE(handle.done());
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, ResumesAtMostOncePerFrame) {
  seq.startRoutine(seq.EveryFrame());
  world.frames(10);
  EXPECT_EQ(seq.resumes, 11);  // the first run plus one per frame
}

TEST_F(RoutineTest, PauseFreezesGameWaitsButNotRealTimeWaits) {
  seq.startRoutine(seq.Countdown());
  seq.startRoutine(seq.RealTime());
  world.clock().setTimeScale(0.0f);
  world.seconds(3.0);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"3", "real"}));
  world.clock().setTimeScale(1.0f);
  // Enough for both one-second waits, since the pause used up none of the first.
  world.seconds(2.1);
  EXPECT_EQ(seq.steps.back(), "go");
}

TEST_F(RoutineTest, WaitsForAPredicateAndDiesWithItsOwner) {
  bool ready = false;
  auto handle = seq.startRoutine(seq.Until(ready));
  world.frames(5);
  EXPECT_TRUE(seq.steps.empty());
  ready = true;
  world.frames(1);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"until"}));

  auto endless = seq.startRoutine(seq.EveryFrame());
  world.destroy(seq.gameObject());
  world.frames(2);
  EXPECT_TRUE(endless.done());
  // Counts both routines: the finished one and the one ended with its owner.
  EXPECT_EQ(world.routineCount(), 0u);
}
