/*
 * Sets up a small world in which the player's bike can ride, and advances it by whole physics
 * steps. The constructor resets the game's static state, adds the subsystems, registers the bike's
 * template and the scene, and loads the scene last because it depends on all of these.
 */
#pragma once

#include "menus/Menupage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweener.h"
#include "raceflow/UIcontrol.h"
#include "ride/Camfollow.h"
#include "ride/Gamecontrol.h"
#include "support/TestWorld.h"
#include "world/AIcontrol.h"
#include "world/Createplayer.h"

namespace testing_support {

// A bare ride: a long flat ground, the HUD, the chase camera rig and the player's bike from
// a minimal "SportCar1". Frames last exactly one physics step, so a frame is a step.
struct RideFixture {
  static constexpr double kStep = 0.02;
  TestWorld world;

  RideFixture() {
    // Static members outlive the world, so values from an earlier test would otherwise carry over
    // into this ride.
    resetSwitchboard();
    world.addSubsystem<engine::PhysicsWorld>();
    world.addSubsystem<engine::Tweener>();
    world.registerTemplate("SportCar1", [](engine::World& w) -> engine::GameObject& {
      engine::GameObject& bike = w.createObject("SportCar1");
      auto& body = bike.addComponent<engine::Rigidbody>();
      body.setMass(200.0f);
      // At 1.2 high and centred at 0.6, the box has its bottom at the bike's origin.
      bike.addComponent<engine::Collider>().setBox({0.6f, 1.2f, 2.0f}, {0.0f, 0.6f, 0.0f});
      auto& control = bike.addComponent<Gamecontrol>();
      bike.addComponent<AIcontrol>();
      control.Chasisobj = &w.createObject("Chassis", &bike.transform());
      control.Fpsviewobj = &w.createObject("Mount", &control.Chasisobj->transform());
      control.Fpsviewobj->transform().setLocalPosition({0.0f, 1.6f, -0.3f});
      control.handle = &w.createObject("Handlebar", &control.Chasisobj->transform());
      control.Shieldobj = &w.createObject("Shield", &bike.transform());
      control.Shieldobj->setActive(false);
      return bike;
    });
    world.registerScene("Ingame", 2, [](engine::World& w) {
      engine::GameObject& ground = w.createObject("Road");
      ground.setTag("Base");
      // At 1 high and centred at -0.5, the ground has its top at y = 0, and it reaches 100000
      // units each way along z.
      ground.addComponent<engine::Collider>().setBox({20.0f, 1.0f, 200000.0f}, {0.0f, -0.5f, 0.0f});
      w.createObject("HUD").addComponent<UIcontrol>();
      w.createObject("Spawn").addComponent<Createplayer>();
      w.createObject("Rig").addComponent<Camfollow>();
    });
    world.loadSceneNow("Ingame");
  }

  static void resetSwitchboard() {
    Gamecontrol::Steerinput = 0.0f;
    Gamecontrol::Gamestopnow = false;
    Gamecontrol::Intronow = true;
    Gamecontrol::Travelleddistance = 0.0f;
    Gamecontrol::Collectedcoins = 0;
    Menupage::Nightmode = Menupage::Missionmode = Menupage::IsMultiplayer = false;
    UIcontrol::IsTilt = false;
  }

  // Valid only while the scene's bike exists, as the static pointer is dereferenced unchecked.
  Gamecontrol& bike() { return *Gamecontrol::Obj; }
  Camfollow& camera() { return *Camfollow::Obj; }
  // Fifty steps make one second of riding.
  void steps(int n) { world.frames(n, kStep); }
};

}  // namespace testing_support
