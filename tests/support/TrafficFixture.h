#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/Menupage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "ride/RideStats.h"
#include "support/RideFixture.h"
#include "world/AIvehilcecontrol.h"
#include "world/MovingAICar.h"

namespace testing_support {

// A ride with the traffic spawner and fifteen small stand-in vehicles (a 2 x 1.5 x 4 box body
// with the parts the spawner and the vehicle behaviour use), plain "Coinset" and "Booster"
// stand-ins, and the bike held at a chosen speed on a flat road.
struct TrafficRide : RideFixture {
  static constexpr float kHalfLength = 2.0f;

  struct Options {
    bool twoWay = false;
    bool ramps = false;  // every stand-in carries a ramp
    bool spawner = true;
  };

  AIvehilcecontrol* spawner = nullptr;

  explicit TrafficRide(Options options) {
    AIvehilcecontrol::Obj = nullptr;
    RideStats::reset();
    Menupage::Checkistwoway = options.twoWay;
    for (int n = 1; n <= 15; ++n)
      world.registerTemplate("Prefabs/Vehicle" + std::to_string(n), [ramp = options.ramps](engine::World& w) -> engine::GameObject& {
        return standInVehicle(w, ramp);
      });
    world.registerTemplate("Coinset", [](engine::World& w) -> engine::GameObject& { return w.createObject("Coinset"); });
    world.registerTemplate("Booster", [](engine::World& w) -> engine::GameObject& { return w.createObject("Booster"); });
    if (options.spawner) spawner = &world.createObject("Spawner").addComponent<AIvehilcecontrol>();
    steps(2);  // starts, then the bike is released
  }
  TrafficRide() : TrafficRide(Options{}) {}
  ~TrafficRide() { Menupage::Checkistwoway = false; }

  static engine::GameObject& standInVehicle(engine::World& w, bool ramp) {
    engine::GameObject& root = w.createObject("Vehicle");
    engine::GameObject& body = w.createObject("Body", &root.transform());
    body.addComponent<engine::Rigidbody>().setMass(1000.0f);
    auto& car = body.addComponent<MovingAICar>();
    engine::GameObject& shell = w.createObject("Shell", &body.transform());
    shell.addComponent<engine::Collider>().setBox({2.0f, 1.5f, 2.0f * kHalfLength}, {0.0f, 0.85f, 0.0f});
    car.Bodyobj = &shell;
    car.Raycastobj = &w.createObject("Probe", &body.transform());
    car.Raycastobj->transform().setLocalPosition({0.0f, 0.8f, kHalfLength + 0.1f});
    engine::GameObject& trigger = w.createObject("Scoretrigger", &body.transform());
    trigger.setTag("Scoretrigger");
    trigger.setLayer(14);
    auto& box = trigger.addComponent<engine::Collider>();
    box.setBox({20.0f, 1.2f, 0.5f}, {0.0f, 0.7f, 0.0f});
    box.setTrigger(true);
    car.Scoretriggerobj = &trigger;
    for (int i = 0; i < 2; ++i)
      car.Brakelights.emplace_back(&w.createObject("Brake", &body.transform()).addComponent<engine::Light>());
    car.Thisaudio = &body.addComponent<engine::AudioSource>();
    car.Vehiclesound = tone();
    if (ramp) {
      engine::GameObject& r = w.createObject("Ramp", &body.transform());
      r.setTag("Ramp");
      r.setActive(false);
      car.Rampobj = &r;
    }
    return root;
  }

  static std::shared_ptr<const engine::AudioClip> tone() {
    static const auto clip = std::make_shared<const engine::AudioClip>("tone", std::vector<std::int16_t>(22050, 0), 22050);
    return clip;
  }

  // The bike rides at exactly `speed`, held level so its velocity is exactly (0, 0, speed).
  void ride(float speed) {
    bike().initialSpeed = speed;
    bike().speed = speed;
    bike()._Bikerigidbody->setConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
  }
  float bikeZ() { return bike().transform().position().z; }
  // Runs until `done` holds, at most `limit` seconds; false if it never did.
  template <class F>
  bool until(F&& done, double limit) {
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      if (done()) return true;
      steps(1);
    }
    return done();
  }
  static engine::GameObject& bodyOf(const engine::Ref<engine::GameObject>& root) {
    return root->transform().child(0)->gameObject();
  }
  static MovingAICar& carOf(engine::GameObject& body) { return *body.getComponent<MovingAICar>(); }
};

}  // namespace testing_support
