#pragma once

#include <string>

#include "content/Pickups.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Image.h"
#include "ride/RideStats.h"
#include "support/RideFixture.h"
#include "world/Coinpool.h"

namespace testing_support {

// The HUD, counting the calls the bike schedules on it by name.
class HudProbe : public UIcontrol {
 public:
  int resumePages = 0;
  int missionFinished = 0;
  int raceFinished = 0;

  void countResume() { ++resumePages; }
  void countMission() { ++missionFinished; }
  void countRace() { ++raceFinished; }

  const engine::Operations& operations() const override {
    static const engine::Operations ops({engine::op("Showresumepage", &HudProbe::countResume),
                                         engine::op("ShowmissionFinished", &HudProbe::countMission),
                                         engine::op("ShowmultiplayerLevelfinished", &HudProbe::countRace)},
                                        &UIcontrol::operations());
    return ops;
  }
};

// A bare ride with the game's pickup templates, a coin pool, a HUD probe with its controls and
// glass overlay, camera shakes, and a bike with sparkle, crash and landing sounds and a jump.
struct PickupRide : RideFixture {
  HudProbe* hud = nullptr;
  engine::Animator* shakes = nullptr;
  engine::Animator* jump = nullptr;

  PickupRide() {
    RideStats::reset();
    Gamecontrol::Magnetpower = false;
    Gamecontrol::Shieldedride = false;
    Gamecontrol::Boosterclicked = false;
    content::registerPickups(world);
    world.createObject("Coinpool").addComponent<Coinpool>();

    engine::GameObject& hudObject = UIcontrol::Obj->gameObject();
    world.destroy(*UIcontrol::Obj);
    hud = &hudObject.addComponent<HudProbe>();
    hud->Ingamecontrols = &world.createObject("Ingamecontrols");
    hud->Glasseffectimage = &world.createObject("Broken glass");
    hud->Glasseffectimage->setActive(false);
    hud->Boosterfillimg = &world.createObject("Booster fill").addComponent<engine::Image>();

    shakes = &world.createObject("Lens", &camera().transform()).addComponent<engine::Animator>();
    shakes->addState("Still").addState("Shakenow").addState("Shakeslight");
    shakes->addTransition("", "Shakenow", "Shakenow").addTransition("", "Shakeslight", "Shakeslight");
    camera().Cameranim = shakes;

    Gamecontrol& b = bike();
    engine::GameObject& sparkle = world.createObject("Coineffect", &b.transform());
    sparkle.addComponent<engine::ParticleEffect>();
    sparkle.setActive(false);
    b.Coineffect = {&sparkle};
    b.Magneteffect = &world.createObject("Magneteffect", &b.transform());
    b.Crashsound = &b.gameObject().addComponent<engine::AudioSource>();
    b.Crashsounds = {engine::AudioClip::load("crash")};
    b.Landsoundsource = &b.gameObject().addComponent<engine::AudioSource>();
    b.Carlandclips = {engine::AudioClip::load("landing")};
    jump = &b.Chasisobj->addComponent<engine::Animator>();
    jump->addState("Ride").addState("Jump", engine::AnimationClip{}, "Ride").addTransition("", "Jump", "Jump");
    b.Carjumpanim = jump;
    steps(2);  // start, then the released first step
    hud->Ingamecontrols->setActive(true);  // as after the countdown: the ride is under way
  }
  ~PickupRide() { Gamecontrol::Shieldedride = false; }

  // Holds the bike where it is: physics no longer moves it, and its own step keeps its z.
  void holdBike(float z) {
    bike()._Bikerigidbody->setKinematic(true);
    bike().transform().setPosition({0.0f, 0.0f, z});
  }
  float bikeZ() { return bike().transform().position().z; }
  // One frame too short for a physics step: after-frame work sees positions exactly as placed.
  void stillFrame() { world.tick(0.001); }

  // The bike's collider starts touching a solid object.
  void touch(engine::GameObject& other) {
    engine::Collision c;
    c.collider = other.getComponent<engine::Collider>();
    c.colliderObject = &other;
    c.gameObject = &other;
    world.sendContactBegin(bike().gameObject(), c);
  }
  // A solid object with a tag, optionally under a named parent.
  engine::GameObject& solid(const std::string& tag, const std::string& parent = {}) {
    engine::Transform* under = parent.empty() ? nullptr : &world.createObject(parent).transform();
    engine::GameObject& o = world.createObject(tag + " object", under);
    o.setTag(tag);
    o.addComponent<engine::Collider>();
    o.transform().setPosition({40.0f, 0.0f, 0.0f});  // off the road: only sent contacts reach the bike
    return o;
  }
  // The bike enters a trigger.
  void enter(engine::GameObject& trigger) {
    world.sendTriggerEnter(bike().gameObject(), *trigger.getComponent<engine::Collider>());
  }
  engine::GameObject& triggerObject(const std::string& tag, const std::string& name = "Trigger") {
    engine::GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.addComponent<engine::Collider>().setTrigger(true);
    o.transform().setPosition({40.0f, 0.0f, 0.0f});
    return o;
  }
};

}  // namespace testing_support
