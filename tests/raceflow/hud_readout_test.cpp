#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "raceflow/FlowFixture.h"

using testing_support::FlowRide;

namespace {

// A parked car across the road `ahead` world units in front of the bike's nose.
void parkCarAhead(FlowRide& r, float ahead) {
  engine::GameObject& car = r.world.createObject("Parked car");
  car.setTag("AI");
  car.addComponent<engine::Collider>().setBox({12.0f, 2.0f, 4.0f}, {0.0f, 1.0f, 0.0f});
  auto& body = car.addComponent<engine::Rigidbody>();
  body.setKinematic(true);
  const engine::Vec3 bike = r.bike().transform().position();
  car.transform().setPosition({0.0f, 0.0f, bike.z + 1.0f + 2.0f + ahead});
}

class CrashMoment : public ::testing::TestWithParam<float> {};

}  // namespace

// The HUD's distance at the end of a ride is the distance the results page shows, however the
// crash falls between two read-outs: the bike's last step before it stops counts on both.
TEST_P(CrashMoment, TheHudsDistanceIsTheResultsDistance) {
  FlowRide r;
  UIcontrol& ui = r.startRide();
  r.seconds(6.1);  // past the countdown: the controls are up
  ASSERT_TRUE(r.press("Accelnow"));
  r.seconds(1.5);
  parkCarAhead(r, 30.0f + GetParam());
  for (int i = 0; i < 500 && !Gamecontrol::Gamestopnow; ++i) r.steps(1);
  ASSERT_TRUE(Gamecontrol::Gamestopnow) << "the bike never reached the car";
  EXPECT_EQ(FlowRide::text(ui.Ingamedistancetravelled),
            std::to_string(static_cast<int>(std::ceil(Gamecontrol::Travelleddistance))))
      << "at the crash";
  r.release("Disablebooster");
  r.seconds(8.0);  // the continue offer runs out into the results
  ASSERT_TRUE(FlowRide::shown(ui.Levelcompleteset));
  EXPECT_EQ(FlowRide::text(ui.Ingamedistancetravelled), FlowRide::text(ui.Travelleddistance));
}

// Crashes a fifth of a distance unit apart, over two whole units: some fall in the step that
// carries the distance past a whole number.
INSTANTIATE_TEST_SUITE_P(AcrossTwoUnits, CrashMoment,
                         ::testing::Values(0.0f, 0.8f, 1.6f, 2.4f, 3.2f, 4.0f, 4.8f, 5.6f, 6.4f, 7.2f));
