/*
 * Drives the computer rider in two alternating halves that meet in the shared steering and speed
 * state. The physics step casts the rays, sets the lean flags, moves the bike sideways by
 * Steerinput and gives the body its forward velocity. The after-frame step turns the lean flags
 * into Steerinput and the Accel and Deaccel flags into speed, which the next physics step uses.
 * Both halves stand still while the ride is stopped or the intro wait is on. Named timers end that
 * wait, switch the boost on and off and release the hold after a contact.
 */
#include "world/AIcontrol.h"

#include <algorithm>

#include "menus/Menupage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"

namespace {
constexpr float kLookAhead = 30.0f;  // forward and lane rays
constexpr float kEdgeReach = 5.0f;   // side rays
constexpr float kLaneLimit = 5.0f;
constexpr float kSideGain = 0.2f;  // sideways units per physics step at full lock
constexpr float kTurnRate = 10.0f;
constexpr float kBoostPeriod = 45.0f;
constexpr float kFirstBoost = 30.0f;
constexpr float kBoostLength = 4.0f;
constexpr float kHold = 2.0f;

bool isTraffic(const engine::GameObject* object) { return object && object->compareTag("AI"); }
}  // namespace

const engine::Operations& AIcontrol::operations() const {
  // These names are the strings given to invoke, invokeRepeating and cancelInvoke below, so a
  // rename has to be made in both places.
  static const engine::Operations ops{
      engine::op("Startnow", &AIcontrol::Startnow),
      engine::op("Enablebooster", &AIcontrol::Enablebooster),
      engine::op("Resetbooster", &AIcontrol::Resetbooster),
      engine::op("Accelarateagain", &AIcontrol::Accelarateagain),
  };
  return ops;
}

// Belongs before a rider's onStart: run afterwards, it would undo the Intronow and Accel that
// onStart sets, and the rider would leave early without gaining speed.
void AIcontrol::Clearsharedstate() {
  Steerinput = 0.0f;
  Leftlean = Rightlean = false;
  Accel = Deaccel = false;
  Boosterclicked = false;
  Intronow = false;
  Travelleddistance = 0.0f;
}

void AIcontrol::setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void AIcontrol::onStart() {
  speed = 60.0f;
  Maxspeed = 10.0f * static_cast<float>(world().random().randInt(5, 14));
  setActive(Nitroeffect, false);
  Intronow = true;
  invoke("Startnow", 5.0f);  // the rider does not wait for the player's countdown
  // Resetbooster takes the same 20 off again to get back the normal cap, so the two numbers have
  // to change together. A draw of 7 gives a cap of 70 and a boost speed of 90.
  Boostermaxspeed = Maxspeed + 20.0f;
  if (Sportlightobj) {
    engine::GameObject& lamp = Sportlightobj->gameObject();
    lamp.setActive(false);
    if (Menupage::Nightmode) lamp.setActive(true);
    Sportlightobj->intensity = 0.1f;
  }
  _Bikerigidbody = gameObject().getComponent<engine::Rigidbody>();
  Accel = true;
  Initialpos = transform().position().z;
}

void AIcontrol::onDestroy() {
  if (Obj.get() == this) Obj = nullptr;
}

void AIcontrol::Startnow() {
  if (Bikesound) Bikesound->play();
  Intronow = false;
  // Rotation and height are locked from here on, while x and z stay free for the physics step to
  // drive.
  if (_Bikerigidbody) _Bikerigidbody->setConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
  invokeRepeating("Enablebooster", kFirstBoost, kBoostPeriod);
}

// ------------------------------------------------------------------ rays

bool AIcontrol::cast(const engine::Vec3& origin, const engine::Vec3& direction, float length,
                     std::uint32_t mask) {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
  // Each cast overwrites `hit`, so a result has to be read before the next ray. Without a physics
  // world the ray counts as finding nothing.
  hit = physics ? physics->raycast(origin, direction, length, mask) : std::nullopt;
  return hit.has_value();
}

bool AIcontrol::castFrom(const engine::Ref<engine::GameObject>& probe, float length) {
  if (!probe) {
    // A missing probe reads as a clear ray, and the old hit is dropped so that it cannot be taken
    // for a new one.
    hit.reset();
    return false;
  }
  const engine::Transform& t = probe->transform();
  return cast(t.position(), t.forward(), length, engine::PhysicsWorld::kAllLayers);
}

void AIcontrol::lookAhead(float dt) {
  // A clear road ends the whole manoeuvre, including the edge latch, and eases the steering back
  // to centre instead of snapping it. With a step of 0.02 s the factor is 0.2, so a steering of 1
  // becomes 0.8.
  if (!castFrom(RaycastForward, kLookAhead)) {
    CheckLeftandRight = false;
    Leftlean = Rightlean = false;
    Checkedges = false;
    Steerinput = engine::lerpClamped(Steerinput, 0.0f, kTurnRate * dt);
  } else if (isTraffic(hit->gameObject)) {
    CheckLeftandRight = true;
  }
  // Anything else ahead (a marker, the player) leaves avoidance as it was.
}

void AIcontrol::avoid() {
  // The side rays see only the edge layer, so traffic beside the rider never hides a rail.
  const engine::Vec3 origin = transform().position();
  const engine::Vec3 right = transform().right();
  const std::uint32_t edges = 1u << kEdgeLayer;
  if (cast(origin, right, kEdgeReach, edges)) {
    TakeLeftlean = true;
    TakeRightlean = false;
    Rightlean = false;
    Leftlean = true;
    Checkedges = true;
  }
  // Runs after the right-hand check and overrides it, so with edges in reach on both sides the
  // rider leans right.
  if (cast(origin, -right, kEdgeReach, edges)) {
    TakeLeftlean = false;
    TakeRightlean = true;
    Leftlean = false;
    Rightlean = true;
    Checkedges = true;
  }
  // Checkedges stays set until lookAhead finds the road clear, so the lane ray is skipped for the
  // rest of this manoeuvre even once the edge is out of reach.
  if (Checkedges) return;
  // Neither answer clears the other request: both can stand and cancel out per frame.
  if (!castFrom(RaycastLeft, kLookAhead)) {
    TakeLeftlean = true;
    TakeRightlean = false;
    Leftlean = true;
  } else {
    TakeLeftlean = false;
    TakeRightlean = true;
    Rightlean = true;
  }
}

void AIcontrol::turnBodies(float dt) {
  if (Carbody) {
    engine::Transform& body = Carbody->transform();
    const engine::Vec3 euler = body.eulerAngles();
    carbodyeuler_x = euler.x;
    carbodyeuler_y = euler.y;
    // Only the roll is replaced; pitch and heading are the body's own, read just above. Full right
    // steering gives -5 degrees with the default Rotatinvalue.
    carbodyeuler_z = -Steerinput * Rotatinvalue;
    const engine::Quat target = engine::quatFromEuler({carbodyeuler_x, carbodyeuler_y, carbodyeuler_z});
    body.setRotation(engine::nlerpClamped(body.rotation(), target, kTurnRate * dt));
  }
  // Needs the pos_x already clamped by onPhysicsStep, which comes to rest exactly on the limit.
  // There the chassis turns back to straight, even if the steering still pushes outwards.
  Reachedboundaries = pos_x >= kLaneLimit || pos_x <= -kLaneLimit;
  if (Chasisobj) {
    engine::Transform& chassis = Chasisobj->transform();
    const engine::Vec3 yaw =
        Reachedboundaries ? engine::Vec3(0.0f) : engine::Vec3(0.0f, Steerinput * 10.0f, 0.0f);
    chassis.setRotation(engine::nlerpClamped(chassis.rotation(), engine::quatFromEuler(yaw), kTurnRate * dt));
  }
}

// ------------------------------------------------------------------ steps

void AIcontrol::onPhysicsStep() {
  if (Gamecontrol::Gamestopnow || Intronow) return;
  const float dt = world().clock().physicsStep();

  const engine::Vec3 position = transform().position();
  pos_x = position.x;
  pos_y = position.y;
  pos_z = position.z;

  lookAhead(dt);
  if (CheckLeftandRight) avoid();

  // From x 4.95 with a steering of 0.5 the sum is 5.05, which is cut to 5.
  pos_x = std::clamp(pos_x + Steerinput * kSideGain, -kLaneLimit, kLaneLimit);
  turnBodies(dt);

  // During a boost the cap is off and acceleration continues, so a boost begun at 90 can climb by
  // about 10 per second.
  if (!Boosterclicked) speed = std::clamp(speed, 5.0f, Maxspeed);

  // Sideways motion comes from the position written below, so the velocity has no x part. The
  // vertical speed is kept as physics left it. pos_z goes back as it was read, so the way forward
  // comes from the velocity alone.
  Forcedir_x = 0.0f;
  Forcedir_y = _Bikerigidbody ? _Bikerigidbody->velocity().y : 0.0f;
  Forcedir_z = speed;
  if (_Bikerigidbody) _Bikerigidbody->setVelocity({Forcedir_x, Forcedir_y, Forcedir_z});
  transform().setPosition({pos_x, pos_y, pos_z});

  Travelleddistance = (pos_z - Initialpos) * 0.25f;
}

void AIcontrol::onAfterFrame() {
  if (Gamecontrol::Gamestopnow || Intronow) return;
  const float dt = world().clock().deltaTime();
  const float step = speed / 100.0f;  // a full swerve within two frames at riding speed
  if (Leftlean) Steerinput = std::clamp(Steerinput - step, -1.0f, 1.0f);
  if (Rightlean) Steerinput = std::clamp(Steerinput + step, -1.0f, 1.0f);
  // Accel stays on during a contact hold, so the two lines cancel out and the speed is held, not
  // reduced.
  if (Accel) speed += 10.0f * dt;
  if (Deaccel) speed -= 10.0f * dt;
}

// ------------------------------------------------------------------ contacts

void AIcontrol::onContactBegin(const engine::Collision& collision) {
  // The tag may sit on the collider's object or on its body's.
  if (!isTraffic(collision.colliderObject) && !isTraffic(collision.gameObject)) return;
  if (Deaccel) return;  // already holding: a second touch does not extend it
  Deaccel = true;
  invoke("Accelarateagain", kHold);
}

void AIcontrol::Accelarateagain() {
  Accel = true;
  Deaccel = false;
}

void AIcontrol::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Multiplayercheckpoint") || !UIcontrol::Obj) return;
  UIcontrol& ui = *UIcontrol::Obj;
  ui.Playerpostion += 1;
  // The count was still 0, so the rider is first through the checkpoint and the player has lost.
  // The finish is scheduled on the UI object two seconds later. With a higher count nothing more
  // happens here.
  if (ui.Playerpostion == 1) {
    ui.Challengefailed = true;
    ui.invoke("ShowmultiplayerLevelfinished", 2.0f);
  }
}

// ------------------------------------------------------------------ boost

void AIcontrol::Enablebooster() {
  speed = Maxspeed = Boostermaxspeed;
  Boosterclicked = true;
  setActive(Nitroeffect, true);
  cancelInvoke("Resetbooster");
  invoke("Resetbooster", kBoostLength);
}

void AIcontrol::Resetbooster() {
  // The boost ends in a drop to 40, not to the normal cap. With a cap of 70 the rider needs about
  // three seconds to get back to it.
  speed = 40.0f;
  Maxspeed = Boostermaxspeed - 20.0f;
  Boosterclicked = false;
  setActive(Nitroeffect, false);
}
