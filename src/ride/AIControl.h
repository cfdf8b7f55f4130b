#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Light;
class ParticleEffect;
class Rigidbody;
class WheelCollider;
}  // namespace engine

// A motorbike driven through wheel colliders instead of being placed by code: rear-wheel
// drive, a gearbox (automatic or manual, with reverse), an engine whose speed follows the rear
// wheel and whose torque follows an efficiency table, a boost with a wheelie, brakes with rear
// slip, steering that narrows with speed, lean into turns, suspension shown on the axles,
// engine and surface sounds, brake lights and wheel particles. Self-contained: nothing else in
// the ride reads it. Its wheels are made when it starts, from the visuals named in bikeWheels.
// Inputs: in simple mode the "Horizontal" and "Vertical" axes, "Jump" (brake), either Shift
// (boost) and, with a manual gearbox, page up and page down; in touch mode accelFwd,
// accelBack and steerAmount, written by on-screen controls. Speeds are body speed x 2.7.
class AIControl : public engine::Component {
 public:
  enum ControlMode { simple = 1, touch = 2 };

  // A surface the wheel effects know, by the tag of the collider the wheel touches.
  struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // rolling on it raises dust even without braking
    std::shared_ptr<const engine::AudioClip> brakeSound;
    std::shared_ptr<const engine::AudioClip> groundSound;
    engine::Vec4 brakeColor{1.0f};
  };
  struct BikeSetting {
    std::vector<HitGround> hitGround;
    engine::Ref<engine::GameObject> MainBody;   // the visible body, turned for wheelie and lean
    engine::Ref<engine::GameObject> bikeSteer;  // the handlebar, turned with the front wheel
    float maxWheelie = 40.0f;
    float speedWheelie = 30.0f;
    float slipBrake = 3.0f;
    float springs = 35000.0f;
    float dampers = 4000.0f;
    float bikePower = 120.0f;
    float shiftPower = 150.0f;
    float brakePower = 8000.0f;
    engine::Vec3 shiftCentre{0.0f, -0.6f, 0.0f};
    float maxSteerAngle = 30.0f;
    float maxTurn = 1.5f;
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;
    bool automaticGear = true;
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};  // index 0 is reverse
    float LimitBackwardSpeed = 60.0f;
    float LimitForwardSpeed = 220.0f;
  };
  struct WheelSetting {
    float Radius = 0.3f;
    float Weight = 1000.0f;
    float Distance = 0.2f;  // suspension travel
  };
  struct ConnectWheel {
    engine::Ref<engine::GameObject> wheelFront;
    engine::Ref<engine::GameObject> wheelBack;
    engine::Ref<engine::GameObject> AxleFront;
    engine::Ref<engine::GameObject> AxleBack;
  };
  struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
  };
  struct BikeLights {
    std::vector<engine::Ref<engine::Light>> brakeLights;
  };
  struct BikeSounds {
    engine::Ref<engine::AudioSource> IdleEngine;
    engine::Ref<engine::AudioSource> LowEngine;
    engine::Ref<engine::AudioSource> HighEngine;
    engine::Ref<engine::AudioSource> lowCrash;
    engine::Ref<engine::AudioSource> nitro;
    engine::Ref<engine::AudioSource> switchGear;
  };
  struct BikeParticles {
    std::string brakeParticlePrefab;  // template name of a wheel's emitter; empty: no effects
    engine::Ref<engine::ParticleEffect> shiftParticle1;
    engine::Ref<engine::ParticleEffect> shiftParticle2;
  };
  struct WheelComponent {
    engine::Ref<engine::GameObject> wheel;
    engine::Ref<engine::GameObject> axle;
    engine::Ref<engine::WheelCollider> collider;
    engine::Vec3 startPos{0.0f};
    float rotation = 0.0f;
    float maxSteer = 0.0f;
    bool drive = false;
  };

  ControlMode controlMode = simple;
  bool activeControl = false;
  BikeWheels bikeWheels;
  BikeLights bikeLights;
  BikeSounds bikeSounds;
  BikeParticles bikeParticles;
  std::array<engine::Ref<engine::GameObject>, 4> Particle;
  BikeSetting bikeSetting;
  engine::Quat SteerRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool grounded = true;
  float MotorRotation = 0.0f;
  bool crash = false;
  float steer = 0.0f;
  bool brake = false;
  float slip = 1.0f;  // 1 is the tyres' own grip; braking with throttle raises it
  bool Backward = false;
  float steer2 = 0.0f;
  float accel = 0.0f;
  bool shifmotor = false;
  float curTorque = 100.0f;
  float powerShift = 100.0f;
  bool shift = false;
  float flipRotate = 0.0f;
  float speed = 0.0f;
  std::vector<float> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f,  1.0f, 0.95f, 0.8f,
                                     0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};
  float efficiencyTableStep = 250.0f;
  float shiftDelay = 0.0f;
  float Pitch = 0.0f;
  float PitchDelay = 0.0f;
  float shiftTime = 0.0f;
  int currentGear = 0;
  bool NeutralGear = true;
  float motorRPM = 0.0f;
  float wantedRPM = 0.0f;
  float w_rotate = 0.0f;
  engine::Ref<engine::Rigidbody> myRigidbody;
  bool shifting = false;
  float Wheelie = 0.0f;
  engine::Quat deltaRotation1{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat deltaRotation2{1.0f, 0.0f, 0.0f, 0.0f};
  float accelFwd = 0.0f;
  float accelBack = 0.0f;
  float steerAmount = 0.0f;
  std::array<WheelComponent, 2> wheels;  // front, rear

  // One gear up or down; refused within 1 s of an up-shift and 0.1 s of a down-shift. The
  // manual sequence is reverse, neutral, 1, 2 ...
  void ShiftUp();
  void ShiftDown();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AIControl"; }

 protected:
  // The wheels are made here rather than at creation, so that a bike put together in code
  // has every field set first.
  void onStart() override;
  void onPhysicsStep() override;
  void onFrame() override;
  void onContactBegin(const engine::Collision&) override;

 private:
  WheelComponent setWheel(engine::GameObject* wheel, engine::GameObject* axle, bool drive, float maxSteer);
  void readInputs();
  void automaticGearbox();
  void brakesAndSlip(WheelComponent& w, bool rear);
  void boost(float dt);
  void groundWheel(WheelComponent& w, int index, float dt);
  void wheelEffects(WheelComponent& w, int index, float dt);
  engine::GameObject* emitter(WheelComponent& w, int index);
  void engineSound();
  float gearRatio() const;
  float levelTime() const;
};
