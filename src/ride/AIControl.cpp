/*
 * Simulates a motorbike on two wheel colliders. Start builds a collider for each wheel visual; the
 * physics step then turns inputs into gear, target wheel speed, braking, slip, motor torque and
 * steering, in that order, because later stages read what earlier ones wrote. The frame update
 * shows the result: steering turns the handlebar, lean and wheelie turn only the visible body, and
 * the rigidbody has its roll cancelled. The two updates share fields such as steer, speed,
 * shifting and Wheelie, and a crash switches both to free tumbling.
 */
#include "ride/AIControl.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"

namespace {

using engine::Vec3;

constexpr float kSpeedFactor = 2.7f;
constexpr float kRevLimit = 5500.0f;
constexpr float kRevCut = 5200.0f;
constexpr float kIdleBrake = 3000.0f;   // engine braking with the throttle shut
constexpr float kLimitBrake = 2000.0f;  // past the speed limit
constexpr float kAirForce = 10000.0f;
const Vec3 kAirCentre{0.0f, 0.2f, 0.0f};

float lerp(float a, float b, float t) { return engine::lerpClamped(a, b, t); }

// Closes a fraction t of the remaining gap per call, so a fade needs repeated calls. A missing
// source is ignored.
void lerpVolume(engine::AudioSource* source, float target, float t) {
  if (source) source->setVolume(lerp(source->volume(), target, t));
}

void playIfQuiet(engine::AudioSource* source) {
  if (source && !source->isPlaying()) source->play();
}

}  // namespace

const engine::Operations& AIControl::operations() const {
  static const engine::Operations ops{engine::op("ShiftUp", &AIControl::ShiftUp),
                                      engine::op("ShiftDown", &AIControl::ShiftDown)};
  return ops;
}

float AIControl::levelTime() const { return static_cast<float>(world().clock().time()); }

// An empty gear list gives ratio 0, which means no motor torque and revs that decay towards zero.
// The clamp keeps currentGear inside the list.
float AIControl::gearRatio() const {
  if (bikeSetting.gears.empty()) return 0.0f;
  const auto i = static_cast<std::size_t>(std::clamp(currentGear, 0, static_cast<int>(bikeSetting.gears.size()) - 1));
  return bikeSetting.gears[i];
}

// ---------------------------------------------------------------- start

void AIControl::onStart() {
  engine::Log::info("Calling Ai Script...");
  // With neutral cleared, an automatic bike starts in gear 0, which is reverse, until throttle at
  // low speed shifts it up to 1.
  if (bikeSetting.automaticGear) NeutralGear = false;
  myRigidbody = gameObject().getComponent<engine::Rigidbody>();
  // The handlebar's rest pose. onFrame applies the steering angle on top of it, so it has to be
  // captured before the first turn.
  if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->transform().localRotation();
  wheels[0] = setWheel(bikeWheels.wheels.wheelFront.get(), bikeWheels.wheels.AxleFront.get(), false,
                       bikeSetting.maxSteerAngle);
  wheels[1] = setWheel(bikeWheels.wheels.wheelBack.get(), bikeWheels.wheels.AxleBack.get(), true, 0.0f);
  // The engine loops run for the bike's whole life; the steps only mix them.
  for (engine::AudioSource* s : {bikeSounds.IdleEngine.get(), bikeSounds.LowEngine.get(), bikeSounds.HighEngine.get()})
    if (s && s->clip() && s->loop()) playIfQuiet(s);
  for (WheelComponent& w : wheels) {
    if (!w.collider) continue;
    engine::Transform& t = w.collider->transform();
    // Puts both contact points on the bike's centre line, whatever sideways offset the visuals
    // have.
    t.setLocalPosition({0.0f, t.localPosition().y, t.localPosition().z});
    engine::WheelCollider& c = *w.collider;
    c.suspensionDistance = bikeWheels.setting.Distance;
    c.suspensionSpring.spring = bikeSetting.springs;
    c.suspensionSpring.damper = bikeSetting.dampers;
    c.radius = bikeWheels.setting.Radius;
    c.mass = bikeWheels.setting.Weight;
    c.forwardFriction.asymptoteValue = 0.5f;
    c.forwardFriction.extremumSlip = 0.4f;
    c.forwardFriction.asymptoteSlip = 0.8f;
    c.forwardFriction.stiffness = bikeSetting.stiffness;
    c.sidewaysFriction.asymptoteValue = 0.75f;
    c.sidewaysFriction.extremumSlip = 0.2f;
    c.sidewaysFriction.asymptoteSlip = 0.5f;
    c.sidewaysFriction.stiffness = bikeSetting.stiffness;
  }
}

// The collider sits on its own object under the bike, not on the visual, so spinning the visual
// does not turn it. Without a visual the component has no collider, and the later loops skip it.
AIControl::WheelComponent AIControl::setWheel(engine::GameObject* wheel, engine::GameObject* axle, bool drive,
                                              float maxSteer) {
  WheelComponent w;
  w.wheel = wheel;
  w.axle = axle;
  w.drive = drive;
  w.maxSteer = maxSteer;
  if (!wheel) return w;
  engine::GameObject& holder = world().createObject(wheel->name() + "WheelCollider", &transform());
  holder.transform().setPosition(wheel->transform().position());
  holder.transform().setEulerAngles(transform().eulerAngles());
  w.collider = &holder.addComponent<engine::WheelCollider>();
  if (axle) w.startPos = axle->transform().localPosition();
  return w;
}

// ---------------------------------------------------------------- gears

void AIControl::ShiftUp() {
  const float now = levelTime();
  // The size is cast to int before subtracting, so an empty list gives -1 and the shift is refused
  // instead of wrapping to a huge number.
  if (now < shiftDelay || currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
  if (bikeSounds.switchGear) bikeSounds.switchGear->play();
  if (bikeSetting.automaticGear || currentGear != 0) {
    currentGear += 1;
  } else if (NeutralGear) {
    currentGear = 1;
    NeutralGear = false;
  } else {
    NeutralGear = true;  // reverse to neutral
  }
  // engineSound counts this down by 0.1 a step and keeps the low engine loop up meanwhile: 10
  // steps here, 20 after a down-shift. shiftDelay is shared, so it blocks shifts in both
  // directions.
  shiftTime = 1.0f;
  shiftDelay = now + 1.0f;
}

void AIControl::ShiftDown() {
  const float now = levelTime();
  if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
  if (bikeSounds.switchGear) bikeSounds.switchGear->play();
  if (bikeSetting.automaticGear) {
    currentGear -= 1;
  } else if (currentGear == 0) {
    NeutralGear = false;  // neutral to reverse
  } else if (currentGear == 1) {
    if (!NeutralGear) {
      currentGear = 0;
      NeutralGear = true;
    }
  } else {
    currentGear -= 1;
  }
  shiftTime = 2.0f;
  shiftDelay = now + 0.1f;
}

// Must run before the reverse flip of accel, since it reads the sign as the rider gave it:
// negative at a standstill selects reverse, positive below 5 selects first. In the other cases
// revs decide. With the default ratios, going from 1 to 2 at 4000 rpm drops the revs to about 4000
// * 6 / 9 = 2667, still above the 1500 down-shift point, so the box does not hunt.
void AIControl::automaticGearbox() {
  if (!bikeSetting.automaticGear) return;
  if (currentGear == 1 && accel < 0.0f) {
    if (speed < 1.0f) ShiftDown();
  } else if (currentGear == 0 && accel > 0.0f) {
    if (speed < 5.0f) ShiftUp();
  } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0.0f && speed > 10.0f && !brake) {
    ShiftUp();
  } else if (motorRPM < bikeSetting.shiftDownRPM) {
    if (currentGear > 1) ShiftDown();
  }
}

// ---------------------------------------------------------------- physics step

void AIControl::readInputs() {
  if (!activeControl) {
    steer = accel = 0.0f;
    shift = brake = false;
    return;
  }
  if (controlMode == touch) {
    accel = accelFwd != 0.0f ? accelFwd : accelBack;
    steer = engine::moveTowards(steer, steerAmount, 0.07f);
    return;
  }
  shift = brake = false;
  accel = 0.0f;
  if (crash) {
    steer = 0.0f;
    return;
  }
  const engine::Input& in = world().input();
  steer = engine::moveTowards(steer, in.getAxis(engine::Axis::Horizontal), 0.1f);
  accel = in.getAxis(engine::Axis::Vertical);
  brake = in.getButton(engine::InputButton::Jump);
  shift = in.getKey(engine::Key::LeftShift) || in.getKey(engine::Key::RightShift);
}

void AIControl::onPhysicsStep() {
  if (!myRigidbody) return;
  engine::Rigidbody& body = *myRigidbody;
  const float dt = world().clock().deltaTime();
  speed = glm::length(body.velocity()) * kSpeedFactor;
  if (crash) {
    // A crashed bike may fall over; a ridden one has its roll frozen and its mass centre moved to
    // shiftCentre. Setting this every step also undoes the centre used while airborne.
    body.setConstraints(engine::kFreezeNone);
    body.setCenterOfMass(Vec3(0.0f));
  } else {
    body.setConstraints(engine::kFreezeRotationZ);
    body.setCenterOfMass(bikeSetting.shiftCentre);
  }
  readInputs();

  // Uses accel before the reverse flip, so the lights also come on while backing up.
  const float light = accel < 0.0f || speed < 1.0f ? 8.0f : 0.0f;
  for (const auto& l : bikeLights.brakeLights)
    if (l) l->intensity = lerp(l->intensity, light, 0.1f);

  automaticGearbox();

  // Latches at a standstill and is cleared by any gear but 0. With the default reverse ratio of
  // -10 the flip below applies under speed 100.
  if (speed < 1.0f) Backward = true;
  const float reverseRatio = bikeSetting.gears.empty() ? 0.0f : bikeSetting.gears[0];
  if (currentGear != 0) {
    Backward = false;
  } else if (Backward && speed < -10.0f * reverseRatio) {
    accel = -accel;  // in reverse the throttle backs up and the brake pedal goes forward
  }

  // Smoothed target for the wheel's rpm, settling at 5500 * accel. Full throttle from rest gives
  // 550, then 1045. Braking resets it to 0 further down.
  wantedRPM = 0.1f * kRevLimit * accel + 0.9f * wantedRPM;

  float samples = 0.0f;
  int driven = 0;
  for (int i = 0; i < 2; ++i) {
    WheelComponent& w = wheels[static_cast<std::size_t>(i)];
    if (!w.collider) continue;
    engine::WheelCollider& col = *w.collider;
    if (w.drive) {
      // In neutral, or braking in a low gear, the revs follow the throttle instead of the wheel.
      if (NeutralGear) {
        samples += 2.0f * bikeSetting.idleRPM * accel;
      } else if (brake && currentGear < 2) {
        samples += accel * bikeSetting.idleRPM;
      } else {
        samples += col.rpm();
      }
      ++driven;
    }
    engine::Collider* own = w.wheel ? w.wheel->getComponent<engine::Collider>() : nullptr;
    // A crash swaps the wheel collider for the visual's own collider, so the wheels then bump into
    // things as plain shapes.
    col.setEnabled(!crash);
    if (own) own->setEnabled(crash);

    brakesAndSlip(w, i == 1);
    if (i == 1) {
      // Slip divides grip: a slip of 3 leaves a third of the normal stiffness. This needs the
      // value brakesAndSlip has just updated.
      const float grip = bikeSetting.stiffness / std::max(slip, 0.01f);
      col.forwardFriction.stiffness = grip;
      col.sidewaysFriction.stiffness = grip;
    }
    boost(dt);

    w.rotation = engine::wrapDegrees(w.rotation + dt * col.rpm() * 360.0f / 60.0f);
    if (w.wheel) w.wheel->transform().setLocalRotation(engine::quatFromEuler({w.rotation, 0.0f, 0.0f}));
    groundWheel(w, i, dt);
  }
  const bool airborne = wheels[0].collider && wheels[1].collider && !wheels[0].collider->isGrounded() &&
                        !wheels[1].collider->isGrounded();
  if (airborne) {
    // Once per step, not once per wheel: the push that brings a jump back down.
    body.setCenterOfMass(kAirCentre);
    body.setAngularDrag(1.0f);
    body.addForce({0.0f, -kAirForce, 0.0f});
  }

  const float average = driven < 2 ? samples : samples / static_cast<float>(driven);
  // Each step takes in 5% of the new reading. A wheel at 500 rpm in first gear reads 500 * 9 =
  // 4500 and adds 225. The absolute value keeps revs positive in reverse, and dropping from above
  // 5500 to 5200 makes the revs bounce at the limit.
  motorRPM = 0.95f * motorRPM + 0.05f * std::abs(average * gearRatio());
  if (motorRPM > kRevLimit) motorRPM = kRevCut;

  float e = 0.0f;
  if (!efficiencyTable.empty()) {
    const int last = static_cast<int>(efficiencyTable.size()) - 1;
    // One table entry per 250 rpm: 1900 rpm gives index 7, efficiency 1.0. At 5500 the index would
    // be 22, one past the end of the default table, hence the clamp.
    const int index = std::clamp(static_cast<int>(motorRPM / std::max(efficiencyTableStep, 1e-3f)), 0, last);
    e = efficiencyTable[static_cast<std::size_t>(index)];
  }

  for (WheelComponent& w : wheels) {
    if (!w.collider) continue;
    engine::WheelCollider& col = *w.collider;
    if (w.drive) {
      // wantedRPM is compared with the wheel's rpm, not the engine's, so drive is cut as soon as
      // the wheel outruns the throttle's target.
      if (std::abs(col.rpm()) > std::abs(wantedRPM) || brake || accel == 0.0f || NeutralGear) {
        col.motorTorque = 0.0f;
      } else {
        // Carrying over 90% of the last torque builds it up to ten times the first term: 120 * 9 *
        // 1.0 = 1080 in first gear tends to 10800. The negative reverse ratio makes the torque
        // push backwards.
        const float t = curTorque * gearRatio() * e + 0.9f * col.motorTorque;
        const bool underLimit = (currentGear > 0 && speed < bikeSetting.LimitForwardSpeed) ||
                                (currentGear == 0 && speed < bikeSetting.LimitBackwardSpeed);
        if (underLimit) {
          col.motorTorque = t;
        } else {
          col.motorTorque = 0.0f;
          col.brakeTorque = kLimitBrake;
        }
      }
    }
    // Full lock up to speed 30, then narrowing: at 90 the divisor is 3 and 30 degrees become 10.
    // The rear wheel has maxSteer 0 and stays straight.
    col.steerAngle = steer * w.maxSteer /
                     std::clamp(speed / bikeSetting.maxSteerAngle, 1.0f, std::max(bikeSetting.maxSteerAngle, 1.0f));
  }
  engineSound();
}

// Sets brake torque and the shared slip value. Slip grows towards slipBrake only with brake and
// throttle together; otherwise it eases back to 1, slowest when braking at speed without throttle.
void AIControl::brakesAndSlip(WheelComponent& w, bool rear) {
  engine::WheelCollider& col = *w.collider;
  if (brake || accel < 0.0f) {
    // The brake button alone works the rear wheel; negative throttle brakes both. The
    // front wheel under the brake button alone is left as it was.
    if (accel < 0.0f || rear) {
      if (brake && accel > 0.0f) {
        slip = lerp(slip, bikeSetting.slipBrake, accel * 0.01f);
      } else if (speed > 1.0f) {
        slip = lerp(slip, 1.0f, 0.002f);
      } else {
        slip = lerp(slip, 1.0f, 0.02f);
      }
      wantedRPM = 0.0f;
      col.brakeTorque = bikeSetting.brakePower;
      // Restores the angle stored while last rolling free, so a braked wheel is drawn almost
      // still: the caller adds just one step of spin to it.
      w.rotation = w_rotate;
    }
  } else {
    col.brakeTorque = accel == 0.0f ? kIdleBrake : 0.0f;
    slip = lerp(slip, 1.0f, 0.02f);
    w_rotate = w.rotation;
  }
}

// Drains powerShift while boosting and refills it otherwise. It is called for each wheel that has
// a collider, so with two wheels the dt rates apply twice per step.
void AIControl::boost(float dt) {
  auto rates = [&](float target) {
    for (engine::ParticleEffect* p : {bikeParticles.shiftParticle1.get(), bikeParticles.shiftParticle2.get()})
      if (p) p->emissionRate = lerp(p->emissionRate, target, 10.0f * dt);
  };
  engine::AudioSource* nitro = bikeSounds.nitro.get();
  if (shift && currentGear > 1 && speed > 50.0f && shifmotor) {
    shifting = true;
    // An emptied boost disarms here and is armed again only once powerShift passes 20. One
    // released before it is empty stays armed and can resume at once.
    if (powerShift == 0.0f) shifmotor = false;
    powerShift = engine::moveTowards(powerShift, 0.0f, 10.0f * dt);
    if (nitro) {
      lerpVolume(nitro, 1.0f, 10.0f * dt);
      playIfQuiet(nitro);
    }
    curTorque = powerShift > 0.0f ? bikeSetting.shiftPower : bikeSetting.bikePower;
    rates(powerShift > 0.0f ? 50.0f : 0.0f);
  } else {
    shifting = false;
    if (powerShift > 20.0f) shifmotor = true;
    if (nitro) {
      nitro->setVolume(engine::moveTowards(nitro->volume(), 0.0f, 2.0f * dt));
      if (nitro->volume() == 0.0f) nitro->stop();
    }
    powerShift = engine::moveTowards(powerShift, 100.0f, 5.0f * dt);
    curTorque = bikeSetting.bikePower;
    rates(0.0f);
  }
}

// Relies on onPhysicsStep having checked myRigidbody. Unless ground contact gives a better height,
// the axle hangs at full droop.
void AIControl::groundWheel(WheelComponent& w, int index, float dt) {
  engine::WheelCollider& col = *w.collider;
  float height = w.startPos.y - bikeWheels.setting.Distance;
  // During a wheelie the front wheel counts as off the ground even if its collider still touches.
  if (col.isGrounded() && (index == 1 || Wheelie == 0.0f)) {
    wheelEffects(w, index, dt);
    engine::WheelHit hit;
    if (w.axle && w.wheel && col.getGroundHit(hit)) {
      // Distance from contact point to wheel centre along the bike's up axis. If it is 0.35 with
      // radius 0.3, the wheel floats by 0.05 and the axle drops by that much, within the
      // suspension travel.
      const float above = glm::dot(w.wheel->transform().position() - hit.point, transform().up());
      height = std::clamp(w.axle->transform().localPosition().y - (above - col.radius),
                          w.startPos.y - bikeWheels.setting.Distance, w.startPos.y + bikeWheels.setting.Distance);
    }
    myRigidbody->setAngularDrag(crash ? 0.0f : 10.0f);
    grounded = true;
  } else {
    grounded = false;
    if (engine::GameObject* e = Particle[static_cast<std::size_t>(index)].get())
      if (auto* p = e->getComponent<engine::ParticleEffect>()) p->stop();
  }
  if (w.axle) {
    const Vec3 p = w.axle->transform().localPosition();
    w.axle->transform().setLocalPosition({p.x, height, p.z});
  }
}

// Creates a wheel's emitter on first use and keeps it in Particle. The audio source added here is
// the one wheelEffects looks up. If the template cannot be made, the slot stays empty and the next
// call tries again.
engine::GameObject* AIControl::emitter(WheelComponent& w, int index) {
  engine::Ref<engine::GameObject>& slot = Particle[static_cast<std::size_t>(index)];
  if (!slot) {
    const Vec3 at = w.wheel ? w.wheel->transform().position() : transform().position();
    engine::GameObject* made = world().instantiate(bikeParticles.brakeParticlePrefab, at);
    if (!made) return nullptr;
    made->setName("WheelParticle");
    made->transform().setParent(&transform());
    made->addComponent<engine::AudioSource>();
    slot = made;
  }
  return slot.get();
}

// Picks clip and colour by the touched collider's tag, then chooses between rolling, skidding and
// fading out. If several entries share a tag, the last one decides onGround and the colour.
void AIControl::wheelEffects(WheelComponent& w, int index, float dt) {
  if (bikeParticles.brakeParticlePrefab.empty()) return;
  engine::WheelHit hit;
  if (!w.collider->getGroundHit(hit) || !hit.collider) return;
  engine::GameObject* e = emitter(w, index);
  if (!e) return;
  auto* particles = e->getComponent<engine::ParticleEffect>();
  auto* source = e->getComponent<engine::AudioSource>();
  const float sideways = std::abs(hit.sidewaysSlip);
  bool onGround = false;
  for (const HitGround& g : bikeSetting.hitGround) {
    if (g.tag != hit.collider->gameObject().tag()) continue;
    onGround = g.grounded;
    const auto& clip = (brake || sideways > 0.5f) && speed > 1.0f ? g.brakeSound : g.groundSound;
    // The clip changes only while the source is silent, so a playing sound is never cut off
    // midway.
    if (source && source->clip() != clip && !source->isPlaying()) source->setClip(clip);
    if (particles) particles->startColour = g.brakeColor;
  }
  auto start = [&] {
    if (particles && !particles->isEmitting()) particles->play();
    playIfQuiet(source);
  };
  if (onGround && speed > 5.0f && !brake) {
    start();
    if (source) source->setVolume(0.5f);
  } else if ((brake || sideways > 0.6f) && speed > 1.0f) {
    // The front wheel skids only under negative throttle, matching brakesAndSlip, where the brake
    // button alone works the rear. Skid volume grows with speed: 30 gives 0.5, 60 and above gives
    // 1.
    if (accel < 0.0f || index == 1) {
      start();
      if (source) source->setVolume(std::clamp(speed / 60.0f, 0.0f, 1.0f));
    }
  } else {
    if (particles) particles->stop();
    lerpVolume(source, 0.0f, 10.0f * dt);
  }
}

void AIControl::engineSound() {
  const float span = std::max(bikeSetting.shiftUpRPM - bikeSetting.idleRPM, 1.0f);
  // With the defaults 700 rpm gives pitch 1.2 and 4000 gives 2.2. At about 40 rpm or less it is
  // held at exactly 1, which selects the idle mix below.
  Pitch = std::clamp((motorRPM - bikeSetting.idleRPM) / span + 1.2f, 1.0f, 10.0f);
  shiftTime = engine::moveTowards(shiftTime, 0.0f, 0.1f);
  engine::AudioSource* idle = bikeSounds.IdleEngine.get();
  engine::AudioSource* low = bikeSounds.LowEngine.get();
  engine::AudioSource* high = bikeSounds.HighEngine.get();
  if (Pitch != 1.0f && currentGear != 0) {
    lerpVolume(idle, 1.8f - Pitch, 0.1f);
    // The high loop takes over when pitch climbs or throttle is open, but not until shiftTime has
    // run out, so each gear change is heard as a dip.
    const bool rising = (Pitch > PitchDelay || accel > 0.0f) && shiftTime == 0.0f;
    lerpVolume(low, rising ? 0.0f : 1.0f, 0.2f);
    lerpVolume(high, rising ? 1.0f : 0.0f, 0.2f);
    if (low) low->setPitch(Pitch);
    if (high) high->setPitch(Pitch);
    PitchDelay = Pitch;
  } else {
    lerpVolume(idle, 1.0f, 0.1f);
    lerpVolume(low, 0.5f, 0.1f);
    lerpVolume(high, 0.0f, 0.1f);
  }
}

// ---------------------------------------------------------------- frame

void AIControl::onFrame() {
  const float dt = world().clock().deltaTime();
  const engine::Input& in = world().input();
  if (activeControl && !bikeSetting.automaticGear) {
    if (in.getKeyDown(engine::Key::PageUp)) ShiftUp();
    if (in.getKeyDown(engine::Key::PageDown)) ShiftDown();
  }
  steer2 = engine::lerpAngle(steer2, -steer * bikeSetting.maxSteerAngle, 10.0f * dt);
  // Lean grows with speed and is capped at 100: full steering at speed 50 leans 30 * 1.5 * 0.5 =
  // 22.5 degrees, and a standing bike does not lean.
  MotorRotation = engine::lerpAngle(MotorRotation, steer2 * bikeSetting.maxTurn * std::clamp(speed / 100.0f, 0.0f, 1.0f),
                                    5.0f * dt);
  if (bikeSetting.bikeSteer && wheels[0].collider)
    bikeSetting.bikeSteer->transform().setLocalRotation(
        SteerRotation * engine::quatFromEuler({0.0f, wheels[0].collider->steerAngle, 0.0f}));
  engine::GameObject* mainBody = bikeSetting.MainBody.get();
  // Returning here skips the roll correction below, which would otherwise hold a crashed bike up.
  // Wheelie is cleared so the front wheel is not still treated as lifted.
  if (crash) {
    if (mainBody) mainBody->transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Wheelie = 0.0f;
    return;
  }
  const float worldZ = transform().eulerAngles().z;
  // Past 90 degrees of roll the bike is levelled upside down rather than snapped upright.
  flipRotate = worldZ > 90.0f && worldZ < 270.0f ? 180.0f : 0.0f;
  Wheelie = std::clamp(Wheelie, 0.0f, bikeSetting.maxWheelie);
  if (shifting) {
    // The nose rises more slowly at speed: 15 degrees a second at 100 with the default 30. It
    // comes down at 78 a second.
    Wheelie += bikeSetting.speedWheelie * dt / std::max(speed / 50.0f, 1e-3f);
  } else {
    Wheelie = engine::moveTowards(Wheelie, 0.0f, bikeSetting.speedWheelie * 2.0f * dt * 1.3f);
  }
  const float localZ = transform().localEulerAngles().z;
  deltaRotation1 = engine::quatFromEuler({-Wheelie, 0.0f, flipRotate - localZ + MotorRotation});
  deltaRotation2 = engine::quatFromEuler({0.0f, 0.0f, flipRotate - localZ});
  // Takes out the roll built up since the last frame; a localZ of 10 turns the body by -10.
  // Wheelie and lean are left to the visible body, so they do not tilt the physics.
  if (myRigidbody) myRigidbody->setRotation(myRigidbody->rotation() * deltaRotation2);
  if (mainBody) mainBody->transform().setLocalRotation(deltaRotation1);
}

// Sounds on every new contact, however light, and leaves crash unchanged.
void AIControl::onContactBegin(const engine::Collision&) {
  if (bikeSounds.lowCrash) bikeSounds.lowCrash->play();
}
