#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

// Grip of a tyre against its slip, as the usual two-piece curve: from 0 it rises to
// `extremumValue` at `extremumSlip`, falls to `asymptoteValue` at `asymptoteSlip` and stays
// there. The value times `stiffness` times the wheel's load is the force the tyre can give.
struct WheelFrictionCurve {
  float extremumSlip = 1.0f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 2.0f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // The curve at |slip|, without the stiffness.
  float evaluate(float slip) const;
};

// The spring of a suspension. `targetPosition` is where the wheel rests along its travel
// under the load it carries: 1 fully extended, 0 fully compressed.
struct WheelSpring {
  float spring = 35000.0f;  // newtons per metre
  float damper = 4500.0f;   // newtons per metre per second
  float targetPosition = 0.5f;
};

// What a grounded wheel touches. Slips are signed: forward slip > 0 when the tyre spins
// faster than the ground goes by (a ratio of the ground speed, at least 1 m/s counted), and
// sideways slip > 0 when the contact patch slides to the wheel's right (the tangent of the
// slip angle).
struct WheelHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 forwardDir{0.0f};
  Vec3 sidewaysDir{0.0f};
  float force = 0.0f;  // suspension force along the normal, newtons
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
};

// A wheel of a vehicle, simulated by a ray cast down its suspension rather than a rolling
// shape. It belongs to the nearest Rigidbody on its object or above it and, once each physics
// step (after every component's physics step, before the bodies move), casts a ray from its
// object's position down the object's -y axis over suspensionDistance + radius, then pushes
// its body with the suspension force at the contact and with the tyre's forward and sideways
// friction; motor and brake torque spin the wheel, whose spin feeds back into the forward
// slip. The wheel rolls along its object's +z axis turned by steerAngle about +y.
// Solid colliders of other bodies and static colliders are hit, triggers and the wheel's own
// body never; layers that ignore each other (PhysicsWorld::ignoreLayerCollision) are skipped.
// The load is the body's weight shared evenly between its active wheels, held at the target
// position by the spring, so any spring rate rests at the same height. Forces are capped so
// that no step reverses a slip or a suspension speed, which keeps stiff springs and grippy
// tyres stable at the default 0.02 s step. A disabled wheel, one of radius 0 or one without a
// body does nothing and reads as not grounded.
class WheelCollider : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius = 0.5f;
  float mass = 20.0f;  // of the wheel: its inertia is 0.5 * mass * radius^2
  float suspensionDistance = 0.3f;
  WheelSpring suspensionSpring;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0.0f;  // newton metres, + rolls forward
  float brakeTorque = 0.0f;  // newton metres, at least 0
  float steerAngle = 0.0f;   // degrees about the object's +y
  // Tyre forces act this far up the suspension from the contact point: at the height of the
  // body's centre of mass they turn it neither over nor onto its nose.
  float forceAppPointDistance = 0.0f;

  // Spin in revolutions per minute, + rolling forward.
  float rpm() const;
  bool isGrounded() const { return grounded_; }
  // The contact of the last physics step; false (and `hit` untouched) when in the air.
  bool getGroundHit(WheelHit& hit) const;
  // Where the wheel's centre is now, down the suspension, and its turn (steer and spin).
  void getWorldPose(Vec3& position, Quat& rotation) const;
  // How far the suspension is compressed, 0 (fully extended or in the air) to
  // suspensionDistance.
  float compression() const { return compression_; }

  std::string_view typeName() const override { return "WheelCollider"; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  // The work of one physics step, called by the physics world before it advances.
  void simulate(float dt, int wheelsOnBody);
  void spin(float torque, float inertia, float dt);
  void lose();

  PhysicsWorld* physics_ = nullptr;
  int index_ = -1;
  Rigidbody* body_ = nullptr;  // found at each step
  float angularVelocity_ = 0.0f;  // radians per second
  float spinAngle_ = 0.0f;        // radians
  float compression_ = 0.0f;
  bool grounded_ = false;
  WheelHit hit_;
};

}  // namespace engine
