#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider;
using engine::ContactTracker;
using engine::Vec3;

// Steps of touching reports for the pair (a, b): how close each report is, and whether the
// step should report a begin.
struct Step {
  std::vector<bool> reports;  // one entry per contact point seen this step; true = close
  bool begins;
};

TEST(ContactTracker, BeginsOnceWhileTouchingAndAgainAfterAGap) {
  testing_support::TestWorld world;
  world.addSubsystem<engine::PhysicsWorld>();
  Collider& a = world.createObject("A").addComponent<Collider>();
  Collider& b = world.createObject("B").addComponent<Collider>();
  const Step steps[] = {
      {{false}, false},              // near but not touching: nothing yet
      {{false, true, true}, true},   // touching, several points: one begin
      {{true}, false},               // still touching
      {{false}, false},              // hovering within reach: still the same touch
      {{}, false},                   // apart
      {{true}, true},                // touching again
  };
  ContactTracker tracker;
  std::vector<ContactTracker::Begin> begun;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Reported in both orders: the pair is the same either way.
    for (std::size_t k = 0; k < steps[i].reports.size(); ++k) {
      if (k % 2) {
        tracker.touching(b, a, false, steps[i].reports[k], Vec3(0), Vec3(0, -1, 0), Vec3(0));
      } else {
        tracker.touching(a, b, false, steps[i].reports[k], Vec3(0), Vec3(0, 1, 0), Vec3(0));
      }
    }
    tracker.finishStep(begun);
    ASSERT_EQ(begun.size(), steps[i].begins ? 1u : 0u);
    if (steps[i].begins) {
      // The normal goes from b towards a whichever way round it was reported.
      const bool aFirst = begun[0].a.get() == &a;
      EXPECT_EQ(begun[0].normalOnB, aFirst ? Vec3(0, 1, 0) : Vec3(0, -1, 0));
    }
  }
}

TEST(ContactTracker, ForgottenColliderBeginsAfresh) {
  testing_support::TestWorld world;
  world.addSubsystem<engine::PhysicsWorld>();
  Collider& a = world.createObject("A").addComponent<Collider>();
  Collider& b = world.createObject("B").addComponent<Collider>();
  ContactTracker tracker;
  std::vector<ContactTracker::Begin> begun;
  tracker.touching(a, b, true, true, Vec3(0), Vec3(0), Vec3(0));
  tracker.touching(a, b, false, true, Vec3(0), Vec3(0), Vec3(0));  // solid and trigger are separate pairs
  tracker.finishStep(begun);
  EXPECT_EQ(begun.size(), 2u);
  tracker.forget(a);
  EXPECT_EQ(tracker.touchingCount(), 0u);
  tracker.touching(a, b, true, true, Vec3(0), Vec3(0), Vec3(0));
  tracker.finishStep(begun);
  EXPECT_EQ(begun.size(), 1u);
}

}  // namespace
