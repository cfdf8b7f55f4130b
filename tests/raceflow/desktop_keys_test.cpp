#include <gtest/gtest.h>

#include <functional>

#include "menus/KeyBindings.h"
#include "raceflow/FlowFixture.h"

using engine::Key;
using testing_support::FlowRide;

namespace {

// A ride with the arrow buttons, past its countdown, with the keys as stored beforehand.
struct KeyRide : FlowRide {
  explicit KeyRide(const std::function<void(engine::Prefs&)>& storeFirst = {}) {
    if (storeFirst) storeFirst(store());
    startRide();
    seconds(6.1);
  }
  void tap(Key key) {
    hold(key, true);
    hold(key, false);
  }
  void hold(Key key, bool down) {
    world.input().setKey(key, down);
    steps(1);
  }
  bool paused() { return shown(ui().Pauseset) && world.clock().timeScale() == 0.0f; }
};

}  // namespace

// Escape and P pause a ride and resume it; losing the window's focus pauses it and never
// resumes a ride the player paused.
TEST(DesktopKeys, PauseKeysAndFocusLoss) {
  struct Case {
    const char* name;
    std::function<void(KeyRide&)> pause;
    std::function<void(KeyRide&)> resume;
  };
  const Case cases[] = {
      {"Escape", [](KeyRide& r) { r.tap(Key::Escape); }, [](KeyRide& r) { r.tap(Key::Escape); }},
      {"P", [](KeyRide& r) { r.tap(Key::P); }, [](KeyRide& r) { r.tap(Key::P); }},
      {"focus",
       [](KeyRide& r) {
         r.world.applicationPause(true);
         r.steps(1);
         r.world.applicationPause(true);  // a second loss while paused leaves it paused
         r.world.applicationPause(false);
         r.steps(1);
       },
       [](KeyRide& r) { r.tap(Key::Escape); }},
  };
  for (const Case& c : cases) {
    KeyRide ride;
    ASSERT_FALSE(ride.paused()) << c.name;
    c.pause(ride);
    EXPECT_TRUE(ride.paused()) << c.name;
    c.resume(ride);
    EXPECT_FALSE(ride.paused()) << c.name;
    EXPECT_EQ(ride.world.clock().timeScale(), 1.0f) << c.name;
  }
}

TEST(DesktopKeys, AReboundKeyDrivesTheRideAndTheOldOneNoLonger) {
  KeyRide ride([](engine::Prefs& prefs) {
    KeyBindings keys = KeyBindings::defaults();
    keys.bind(KeyBindings::Action::Throttle, Key::J);
    keys.bind(KeyBindings::Action::SteerLeft, Key::UpArrow);
    keys.save(prefs);
  });
  ride.hold(Key::J, true);
  EXPECT_TRUE(Gamecontrol::Accel);
  ride.hold(Key::J, false);
  EXPECT_FALSE(Gamecontrol::Accel);
  ride.hold(Key::UpArrow, true);  // now steering left
  EXPECT_FALSE(Gamecontrol::Accel);
  EXPECT_TRUE(Gamecontrol::Leftlean);
  ride.hold(Key::UpArrow, false);
  EXPECT_FALSE(Gamecontrol::Leftlean);
  ride.hold(Key::W, true);  // the throttle's second key went with the rebinding
  EXPECT_FALSE(Gamecontrol::Accel);
}
