/*
 * Runs one traffic vehicle from enabling to parking. Enabling resets what the last use left behind
 * and starts the distance check, and onStart adds the one-time setup and the link to the spawner.
 * Each physics step first looks ahead, which sets the drag, and then turns that drag into the
 * speed for the step. The distance check finally puts the vehicle in the spawner's pool and
 * switches it off, ready for the next enabling.
 */
#include "world/MovingAICar.h"

#include <algorithm>
#include <string>

#include "menus/Menupage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/LaneRays.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "ride/Gamecontrol.h"
#include "ride/RideStats.h"
#include "world/AIvehilcecontrol.h"

namespace {

constexpr float kSpeed = 20.0f;
constexpr float kProbeLength = 5.0f;
constexpr float kBrakeDragStep = 15.0f;
constexpr float kParkBehind = 50.0f;
constexpr float kWheelSpinRange = 50.0f;
constexpr float kWheelStepDegrees = 10.0f;

void source(engine::AudioSource& s, const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
  s.setDopplerLevel(0.0f);
  s.setVolume(volume);
  s.setSpatial(true);
  s.setDistances(10.0f, 15.0f);
  s.setClip(clip);
  s.setLoop(true);
  s.play();
}

}  // namespace

const engine::Operations& MovingAICar::operations() const {
  static const engine::Operations ops{
      engine::op("checkPlayerDistance", &MovingAICar::checkPlayerDistance),
      engine::op("Muteallsounds", &MovingAICar::Muteallsounds),
  };
  return ops;
}

void MovingAICar::onCreate() {
  Myrigidbody = gameObject().getComponent<engine::Rigidbody>();
  if (Nightmodeobj) Nightmodeobj->setActive(Menupage::Nightmode);
}

void MovingAICar::onEnable() {
  invokeRepeating("checkPlayerDistance", 0.0f, 1.0f);
  Ismoving = true;
  if (Myrigidbody) Myrigidbody->setDrag(0.0f);
  pickPaint();
  setUpSounds();
  // Switched on again at each enabling, so a reused vehicle starts with its trigger active.
  if (Scoretriggerobj) Scoretriggerobj->setActive(true);
  if (Myrigidbody) {
    Myrigidbody->setAngularDrag(0.0f);
    // Traffic keeps its lane: a bike shoving in from the side must not push a vehicle across
    // the lane line into oncoming traffic, where both would stand braking for each other.
    Myrigidbody->setConstraints(engine::kFreezeRotation | engine::kFreezePositionY | engine::kFreezePositionX);
  }
  // Must come before applyHeading, which sets an angle only for oncoming vehicles and ramp
  // carriers; otherwise a reused vehicle could keep the half turn of its last trip.
  transform().setLocalEulerAngles(engine::Vec3(0.0f));
  if (Bodyobj) {
    Bodyobj->setLayer(12);
    Bodyobj->setTag("AI");
  }
  applyHeading();
}

void MovingAICar::onStart() {
  pickPaint();
  if (Myrigidbody) {
    const engine::Vec3 com = Myrigidbody->centerOfMass();
    // Only the height is replaced; the centre keeps its place along and across the body.
    Myrigidbody->setCenterOfMass({com.x, vehicleCenterOfMass, com.z});
    Myrigidbody->setInterpolate(true);
  }
  Isgrounded = true;
  setUpSounds();
  setBrakeLights(false);
  AIvehicleref = AIvehilcecontrol::Obj;
  invokeRepeating("checkPlayerDistance", 0.0f, 1.0f);
  Ismoving = true;
  // The spawner marks a new vehicle oncoming only after making it.
  applyHeading();
  Layermaskval = kAllButLayer14;
}

// Runs at each enabling, so a reused vehicle may come back in another paint. With no paints or no
// renderer it keeps the material it has.
void MovingAICar::pickPaint() {
  if (CarBodyMaterial.empty() || !CarBody) return;
  if (auto* renderer = CarBody->getComponent<engine::MeshRenderer>())
    renderer->setMaterial(world().random().pick(CarBodyMaterial));
}

// Each source is set up and played afresh at every enabling, so one paused by Muteallsounds sounds
// again when the vehicle is reused.
void MovingAICar::setUpSounds() {
  if (Thisaudio) source(*Thisaudio, Vehiclesound, 0.75f);
  if (Siresound) source(*Siresound, Sirensoundclip, 0.15f);
}

void MovingAICar::applyHeading() {
  if (Istwoway) transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  // Comes last so that a ramp carrier's zero angle replaces the half turn. The direction of travel
  // is not affected, as onPhysicsStep takes it from Istwoway.
  if (Rampobj) {
    Rampobj->setActive(true);
    transform().setLocalEulerAngles(engine::Vec3(0.0f));
  }
}

void MovingAICar::setBrakeLights(bool on) {
  // Bounded by the list's size as well as by two, so a vehicle with one light or none is fine.
  for (std::size_t i = 0; i < Brakelights.size() && i < 2; ++i)
    if (Brakelights[i]) Brakelights[i]->setEnabled(on);
}

void MovingAICar::Muteallsounds() {
  if (Thisaudio) Thisaudio->pause();
  if (Siresound) Siresound->pause();
}

// ------------------------------------------------------------------ physics step

void MovingAICar::lookAhead() {
  if (!physics_) physics_ = engine::PhysicsWorld::of(world());
  engine::PhysicsWorld* physics = physics_;
  hit.reset();
  if (physics && Raycastobj) {
    const engine::Transform& probe = Raycastobj->transform();
    // Along the lane, through the world's lists sorted along the road.
    hit = physics->laneRays().raycast(probe.position(), probe.forward(), kProbeLength, Layermaskval);
  }
  // Only these two tags cause braking; a ray that meets anything else counts as a clear road.
  // Traffic bodies get their "AI" tag in onEnable.
  const bool blocked = hit && (hit->gameObject->compareTag("AI") || hit->gameObject->compareTag("Player"));
  if (blocked) {
    if (!Isslowdown) {
      Isslowdown = true;
      setBrakeLights(true);
    }
    // Grows by 15 on every blocked step, not once per obstacle, and falls back to 0 at the first
    // clear one, so the vehicle is at full speed again in that same step.
    if (Myrigidbody) Myrigidbody->setDrag(Myrigidbody->drag() + kBrakeDragStep);
    if (IsShowLogs) engine::Log::info("Hit transform 111" + std::string(hit->gameObject->parentName()));
  } else {
    Isslowdown = false;
    if (Myrigidbody) Myrigidbody->setDrag(0.0f);
    if (IsShowLogs) engine::Log::info("Hit transform222 ");
  }
}

void MovingAICar::onPhysicsStep() {
  if (Gamecontrol::Intronow) return;
  lookAhead();

  // A time scale below 1 also keeps the speed from being set. The look ahead has already run by
  // then, so the drag stays up to date.
  const bool drives = Ismoving && Isgrounded && Myrigidbody && world().clock().timeScale() >= 1.0f &&
                      !Gamecontrol::Gamestopnow;
  if (!drives) return;
  // The drag slows the speed we set before the step moves the body (the engine's own drag
  // only acts after the step), so a growing drag halts the vehicle within a few steps.
  const float dt = world().clock().physicsStep();
  // With a 0.02 s step, drags of 15, 30 and 45 keep 0.7, 0.4 and 0.1 of the speed: 14, 8 and 2. At
  // 60 the sum would be -0.2, and the floor of 0 stops the vehicle from driving backwards.
  const float kept = std::max(0.0f, 1.0f - Myrigidbody->drag() * dt);
  Myrigidbody->setVelocity({0.0f, 0.0f, (Istwoway ? -kSpeed : kSpeed) * kept});

  if (!Checkwheelrotationnow || !AIvehicleref || !AIvehicleref->Playerobj) return;
  const engine::Vec3 player = AIvehicleref->Playerobj->transform().position();
  // The speed is already set here, so leaving early skips nothing but the wheel visuals of
  // vehicles too far from the player.
  if (glm::length(transform().position() - player) >= kWheelSpinRange) return;
  static const engine::Quat kWheelStep = engine::quatFromEuler({kWheelStepDegrees, 0.0f, 0.0f});
  for (const auto* wheel : {&FrontwheelL, &FrontwheelR, &RearwheelL, &RearwheelR}) {
    if (!*wheel) continue;
    (*wheel)->transform().rotateLocal(kWheelStep);  // a step's turn about its axle
  }
}

// ------------------------------------------------------------------ parking

void MovingAICar::checkPlayerDistance() {
  // The link to the spawner is made in onStart; checks that run before it do nothing.
  if (!AIvehicleref || !AIvehicleref->Playerobj) return;
  const engine::Vec3 own = transform().position();
  const engine::Vec3 player = AIvehicleref->Playerobj->transform().position();
  currentpos_x = own.x;
  currentpos_y = own.y;
  currentpos_z = own.z;
  playerpos_x = player.x;
  playerpos_y = player.y;
  playerpos_z = player.z;
  if (!(currentpos_z < playerpos_z - kParkBehind)) return;
  // Nothing here tests whether the vehicle is already parked, so a check left running could add it
  // to the pool twice. The next enabling starts the checks again.
  cancelInvoke("checkPlayerDistance");
  AIvehicleref->Poolvehicles.emplace_back(&gameObject());
  // Cleared so that the next use starts as same-way traffic unless the spawner marks it oncoming
  // again.
  Istwoway = false;
  ++RideStats::vehiclesParked;
  gameObject().setActive(false);
}
