#include "app/Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "content/Pickups.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "support/RideFixture.h"

using testing_support::RideFixture;

namespace {

struct Box {
  float x, z;
};

// Drives a stand-in car along the road once the ride is under way, as traffic does.
class Drive : public engine::Component {
 public:
  explicit Drive(float speed) : speed_(speed) {}
  std::string_view typeName() const override { return "Drive"; }

 protected:
  void onPhysicsStep() override {
    if (!Gamecontrol::Intronow) transform().translate({0.0f, 0.0f, speed_ * world().clock().deltaTime()});
  }

 private:
  float speed_;
};

constexpr Box kCarSize{2.0f, 4.5f};  // a stand-in car: 2 wide, 4.5 long

// A bare ride with the HUD's in-ride buttons, rails, stand-in traffic and pickups, and the
// autopilot. Every button counts its presses and releases by the operation it presses.
struct AutopilotRide : RideFixture {
  struct Count {
    int presses = 0;
    int releases = 0;
  };
  std::map<std::string, Count> counts;
  engine::GameObject* controls = nullptr;
  engine::GameObject* arrows = nullptr;
  std::vector<engine::GameObject*> cars;
  float minX = 0.0f, maxX = 0.0f;
  float nearestCar = 1e9f;  // least sideways gap between bike and car while side by side
  std::vector<std::string> dishonest;

  AutopilotRide() {
    UIcontrol& ui = *UIcontrol::Obj;
    controls = &world.createObject("Ingamecontrols", &ui.transform());
    for (auto [press, release] : {std::pair{"Accelnow", "Disablebooster"}, {"Deaccel", "Disablebooster"},
                                  {"BoosterClicked", "Disablebooster"}})
      button(*controls, press, release);
    arrows = &world.createObject("Arrowkeycontrols", &controls->transform());
    button(*arrows, "Leftmove", "Idlenow");
    button(*arrows, "Rightmove", "Idlenow");
    auto& fill = world.createObject("Booster fill", &ui.transform()).addComponent<engine::Image>();
    fill.setFillAmount(0.0f);
    ui.Boosterfillimg = &fill;
    rails(6.5f);
  }

  // Each in its own spot, as on the HUD, for when the controls are put on a canvas.
  void button(engine::GameObject& parent, const std::string& press, const std::string& release) {
    auto& b = world.createObject(press, &parent.transform()).addComponent<engine::Button>();
    engine::UiElement::of(b.gameObject()).place({0.0f, 0.0f}, {80.0f + 140.0f * static_cast<float>(placed++), 600.0f}, {120.0f, 90.0f});
    b.bind(engine::Button::Event::Press, *UIcontrol::Obj, press);
    b.bind(engine::Button::Event::Release, *UIcontrol::Obj, release);
    b.addListener(engine::Button::Event::Press, [this, press] { ++counts[press].presses; });
    b.addListener(engine::Button::Event::Release, [this, press] { ++counts[press].releases; });
  }
  int presses(const std::string& op) { return counts[op].presses; }
  int placed = 0;

  engine::GameObject& solid(const std::string& name, const engine::Vec3& at, const engine::Vec3& size) {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<engine::Collider>().setBox(size, {0.0f, size.y * 0.5f, 0.0f});
    return o;
  }
  void rails(float x) {
    for (const float side : {-x, x}) solid("Rail", {side, 0.0f, 1000.0f}, {0.3f, 1.2f, 2000.0f}).setLayer(13);
  }
  engine::GameObject& car(float x, float z) {
    engine::GameObject& o = solid("Car", {x, 0.0f, z}, {kCarSize.x, 1.6f, kCarSize.z});
    o.setTag("AI");
    o.setLayer(12);
    cars.push_back(&o);
    return o;
  }
  void movingCar(float x, float z, float speed) {
    engine::GameObject& o = car(x, z);
    o.addComponent<engine::Rigidbody>().setKinematic(true);
    o.addComponent<Drive>(speed);
  }
  void pickup(const std::string& tag, float x, float z) {
    engine::GameObject& o = solid(tag, {x, 0.5f, z}, {0.8f, 0.8f, 0.8f});
    o.setTag(tag);
    o.getComponent<engine::Collider>()->setTrigger(true);
  }
  // The game's pickup box where the spawner would put it, showing the look asked for.
  engine::GameObject& gameBox(const std::string& tag, float x, float z) {
    content::registerPickups(world);
    engine::GameObject& box = *world.instantiate("Booster", {x, 1.0f, z});  // the spawner lifts boxes by 1
    while (!box.compareTag(tag)) {  // a reuse draws the look anew
      box.setActive(false);
      box.setActive(true);
    }
    return box;
  }
  void startAutopilot() { world.createObject("Autopilot").addComponent<app::Autopilot>(); }

  float x() { return bike().transform().position().x; }
  float z() { return bike().transform().position().z; }

  // Steps until the bike has passed z (or the steps run out), watching that every flag the
  // bike reads is set only by a press of its button, and how close the bike came to a car.
  void rideTo(float until, int maxSteps = 3000) {
    struct Watched {
      const bool* flag;
      const char* op;
    };
    const Watched watched[] = {{&Gamecontrol::Accel, "Accelnow"},
                               {&Gamecontrol::Deaccel, "Deaccel"},
                               {&Gamecontrol::Boosterclicked, "BoosterClicked"},
                               {&Gamecontrol::Leftlean, "Leftmove"},
                               {&Gamecontrol::Rightlean, "Rightmove"}};
    for (int i = 0; i < maxSteps && z() < until; ++i) {
      bool before[std::size(watched)];
      int pressed[std::size(watched)];
      for (std::size_t k = 0; k < std::size(watched); ++k) {
        before[k] = *watched[k].flag;
        pressed[k] = presses(watched[k].op);
      }
      steps(1);
      for (std::size_t k = 0; k < std::size(watched); ++k)
        if (!before[k] && *watched[k].flag && presses(watched[k].op) == pressed[k])
          dishonest.push_back(std::string(watched[k].op) + " flag set without a press");
      minX = std::min(minX, x());
      maxX = std::max(maxX, x());
      for (const engine::GameObject* c : cars) {
        const engine::Vec3 at = c->transform().position();
        if (std::fabs(z() - at.z) < kCarSize.z * 0.5f + 1.0f)
          nearestCar = std::min(nearestCar, std::fabs(x() - at.x) - kCarSize.x * 0.5f - 0.3f);
      }
    }
  }
};

struct AutopilotTest : ::testing::Test, AutopilotRide {};

}  // namespace

TEST_F(AutopilotTest, HoldsTheThrottleThroughItsButtonOnAClearRoad) {
  startAutopilot();
  rideTo(400.0f);
  EXPECT_GE(z(), 400.0f);
  EXPECT_EQ(presses("Accelnow"), 1);
  EXPECT_EQ(presses("Deaccel"), 0);
  EXPECT_TRUE(Gamecontrol::Accel);
  EXPECT_NEAR(bike().speed, bike().Maxspeed, 0.5f);
  EXPECT_NEAR(x(), 0.0f, 0.3f);  // nothing to steer for
  EXPECT_TRUE(dishonest.empty()) << dishonest.front();
}

// Stand-in cars in the lanes ahead; the bike has to get by without touching one, steering with
// the arrow buttons or by tilting the device.
TEST(Autopilot, SteersAroundVehiclesBlockingItsLane) {
  struct Case {
    const char* name;
    std::vector<Box> cars;
    bool tilt;
    int side;  // where the bike must pass the first car: -1 left, +1 right, 0 either
  };
  const Case cases[] = {
      {"one car ahead", {{0.0f, 150.0f}}, false, 0},
      {"one car ahead, tilting", {{0.0f, 150.0f}}, true, 0},
      {"right lanes taken", {{0.0f, 150.0f}, {2.0f, 150.0f}, {4.0f, 150.0f}}, false, -1},
      {"left lanes taken", {{0.0f, 150.0f}, {-2.0f, 150.0f}, {-4.0f, 150.0f}}, true, 1},
      {"a slalom", {{0.0f, 150.0f}, {-3.0f, 230.0f}, {3.0f, 300.0f}, {0.0f, 380.0f}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutopilotRide ride;
    UIcontrol::IsTilt = c.tilt;
    ride.arrows->setActive(!c.tilt);  // the HUD shows the arrows only for button steering
    for (const Box& b : c.cars) ride.car(b.x, b.z);
    ride.startAutopilot();
    ride.rideTo(c.cars.front().z);
    const float passedAt = ride.x();
    ride.rideTo(c.cars.back().z + 20.0f);
    EXPECT_GT(ride.z(), c.cars.back().z + 10.0f);
    EXPECT_GT(ride.nearestCar, 0.0f);
    if (c.side != 0) {
      EXPECT_GT(passedAt * static_cast<float>(c.side), 1.0f) << passedAt;
    }
    const int arrowPresses = ride.presses("Leftmove") + ride.presses("Rightmove");
    if (c.tilt) {
      EXPECT_EQ(arrowPresses, 0);
    } else {
      EXPECT_GE(arrowPresses, 1);
    }
    EXPECT_TRUE(ride.dishonest.empty()) << ride.dishonest.front();
  }
}

// Traffic as the spawner lays it out: one-way anywhere across the road at 20 a second, or
// two-way in lanes with the left half coming on. The seed is fixed, so the run repeats.
TEST(Autopilot, RidesThroughMovingTrafficWithoutTouchingACar) {
  for (const bool twoWay : {false, true}) {
    SCOPED_TRACE(twoWay ? "two-way" : "one-way");
    AutopilotRide ride;
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (float z = 100.0f; z < 1600.0f; z += 45.0f) {
      const float x = twoWay ? -4.0f + 2.0f * std::floor(uniform(0.0f, 4.999f)) : uniform(-4.0f, 4.0f);
      ride.movingCar(x, z + uniform(0.0f, 10.0f), twoWay && x < 0.0f ? -20.0f : 20.0f);
    }
    ride.startAutopilot();
    ride.rideTo(1500.0f, 8000);
    EXPECT_GE(ride.z(), 1500.0f);
    EXPECT_GT(ride.nearestCar, 0.0f);
    EXPECT_TRUE(ride.dishonest.empty()) << ride.dishonest.front();
  }
}

TEST(Autopilot, StaysInsideTheRailsItSees) {
  struct Case {
    float rail;
    std::vector<Box> cars;
  };
  const Case cases[] = {
      {6.5f, {{0.0f, 150.0f}, {-2.0f, 150.0f}, {2.0f, 150.0f}}},  // only the outer lanes are open
      {3.5f, {{1.0f, 150.0f}}},                                     // a narrow road
  };
  for (const Case& c : cases) {
    AutopilotRide ride;
    for (engine::GameObject* o = ride.world.findObject("Rail"); o; o = ride.world.findObject("Rail"))
      o->setActive(false);
    ride.rails(c.rail);
    for (const Box& b : c.cars) ride.car(b.x, b.z);
    ride.startAutopilot();
    ride.rideTo(c.cars.front().z + 30.0f);
    EXPECT_GT(ride.z(), c.cars.front().z + 20.0f) << c.rail;
    EXPECT_GT(ride.nearestCar, 0.0f) << c.rail;
    EXPECT_LT(std::max(-ride.minX, ride.maxX), c.rail - 0.5f) << c.rail;
  }
}

TEST_F(AutopilotTest, BrakesWhenEveryLaneIsBlocked) {
  for (const float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) car(x, 200.0f);
  startAutopilot();
  rideTo(200.0f - kCarSize.z * 0.5f - 3.0f, 2000);
  EXPECT_GE(presses("Deaccel"), 1);
  EXPECT_LT(bike().speed, 15.0f);
  EXPECT_TRUE(Gamecontrol::Deaccel);
  EXPECT_FALSE(Gamecontrol::Accel);  // letting go of the throttle is what makes the brake bite
  EXPECT_TRUE(dishonest.empty()) << dishonest.front();
}

TEST(Autopilot, GoesForCoinsAndBoxesOnASafeLine) {
  struct Case {
    const char* tag;
    float x;
    bool guarded;  // a car stands just before it on its line
    bool game = false;  // the game's own box, at the height the spawner gives it
  };
  const Case cases[] = {{"Coin", 3.0f, false},        {"Booster", -3.5f, false},      {"Magnet", 2.0f, false},
                        {"Coin", 3.0f, true},         {"Booster", -3.0f, false, true}, {"Magnet", 2.5f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.guarded ? " behind a car" : "") + (c.game ? " (game box)" : ""));
    AutopilotRide ride;
    engine::GameObject* box = c.game ? &ride.gameBox(c.tag, c.x, 200.0f) : nullptr;
    if (!box) ride.pickup(c.tag, c.x, 200.0f);
    if (c.guarded) ride.car(c.x, 190.0f);
    ride.startAutopilot();
    if (box) {
      // The game's box drives off down the road until the bike comes near; the bike takes it.
      for (int i = 0; i < 100 && box->activeSelf(); ++i) ride.rideTo(ride.z() + 10.0f);
      EXPECT_FALSE(box->activeSelf());
      const bool magnet = c.tag == std::string("Magnet");
      EXPECT_TRUE(magnet ? Gamecontrol::Magnetpower : ride.bike().Boostercount > 0.0f);
    } else {
      ride.rideTo(200.0f);
    }
    if (c.guarded) {
      EXPECT_GT(ride.nearestCar, 0.0f);
    } else if (!box) {
      EXPECT_NEAR(ride.x(), c.x, 0.6f);
    }
    EXPECT_TRUE(ride.dishonest.empty()) << ride.dishonest.front();
  }
}

// A truck carrying a ramp off to one side: in a stunts mission the rider goes up the ramp and
// over the truck; in any other ride the truck is traffic like the rest.
TEST(Autopilot, RidesUpRampsInAStuntsMissionOnly) {
  for (const bool stunts : {true, false}) {
    SCOPED_TRACE(stunts ? "stunts mission" : "free ride");
    AutopilotRide ride;
    Menupage::Missionmode = stunts;
    UIcontrol::Obj->Missiontype = stunts ? 4 : -1;
    const float x = 3.0f, z = 220.0f;
    engine::GameObject& deck = ride.solid("Ramp", {x, 1.4f, z}, {2.2f, 0.25f, 9.0f});
    deck.setTag("Ramp");
    deck.setLayer(14);
    deck.transform().setRotation(engine::quatFromEuler({-16.0f, 0.0f, 0.0f}));
    ride.car(x, z + 7.5f);  // the truck's cab, past the ramp's top
    ride.startAutopilot();
    bool flew = false;
    for (int i = 0; i < 3000 && ride.z() < z + 60.0f; ++i) {
      ride.rideTo(ride.z() + 1.0f);
      flew |= ride.bike().IsInAir;
    }
    EXPECT_GT(ride.z(), z + 60.0f);
    EXPECT_EQ(flew, stunts);
    EXPECT_EQ(deck.activeSelf(), !stunts);  // a ramp vanishes when ridden
    EXPECT_EQ(Gamecontrol::Gamestopnow, false);
    EXPECT_TRUE(ride.dishonest.empty()) << ride.dishonest.front();
    Menupage::Missionmode = false;
  }
}

TEST_F(AutopilotTest, BoostsOnAFullChargeAndPressesTheThrottleAgainAfter) {
  startAutopilot();
  rideTo(100.0f);
  world.input().setKey(engine::Key::LeftControl, true);  // the testing key: a full charge
  steps(1);
  world.input().setKey(engine::Key::LeftControl, false);
  steps(50);
  EXPECT_EQ(presses("BoosterClicked"), 1);
  EXPECT_GT(bike().speed, bike().Maxspeed + 5.0f);
  steps(550);  // a full charge lasts 10 s
  EXPECT_EQ(counts["BoosterClicked"].releases, 1);
  EXPECT_TRUE(Gamecontrol::Accel);  // the booster's release cleared it; the rider pressed again
  EXPECT_FALSE(Gamecontrol::Boosterclicked);
  EXPECT_LE(bike().speed, bike().Maxspeed);
  EXPECT_TRUE(dishonest.empty()) << dishonest.front();
}

// Hidden controls, a stopped bike and a showing results page all keep the rider's hands off;
// once the bike rides again it presses what it holds afresh.
TEST_F(AutopilotTest, KeepsItsHandsOffWhileTheRideIsNotRunning) {
  controls->setActive(false);
  startAutopilot();
  steps(100);
  EXPECT_TRUE(counts.empty() || presses("Accelnow") == 0);
  EXPECT_FALSE(Gamecontrol::Accel);
  EXPECT_NEAR(bike().speed, bike().initialSpeed, 0.01f);

  controls->setActive(true);
  steps(5);
  EXPECT_EQ(presses("Accelnow"), 1);
  bike().Stopgamenow();
  steps(100);
  EXPECT_EQ(presses("Accelnow"), 1);
  bike().Resumegamenow();  // clears the flags
  steps(2);
  EXPECT_EQ(presses("Accelnow"), 2);
  EXPECT_TRUE(Gamecontrol::Accel);

  auto& next = world.createObject("Next").addComponent<engine::Button>();
  next.bind(engine::Button::Event::Click, *UIcontrol::Obj, "Nextbuttonclicked");
  Gamecontrol::Accel = false;  // as a new page would leave it, to see that nothing presses it
  steps(100);
  EXPECT_EQ(presses("Accelnow"), 2);
  EXPECT_FALSE(Gamecontrol::Accel);
}

// A pop-up over the HUD takes the screen, as for a player: the rider presses nothing under it
// and rides on once it closes.
TEST_F(AutopilotTest, PressesNothingUnderAPopUp) {
  engine::GameObject& hud = world.createObject("HUD canvas");
  hud.addComponent<engine::Canvas>();
  controls->transform().setParent(&hud.transform(), false);
  engine::GameObject& overlay = engine::UiSystem::of(world).overlayLayer();
  engine::GameObject& popUp = world.createObject("Pop-up", &overlay.transform());
  startAutopilot();
  steps(100);
  EXPECT_EQ(presses("Accelnow"), 0);
  EXPECT_FALSE(Gamecontrol::Accel);

  popUp.setActive(false);
  steps(5);
  EXPECT_EQ(presses("Accelnow"), 1);
  EXPECT_TRUE(Gamecontrol::Accel);
}
