#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMinSlipSpeed = 1.0f;   // m/s: slips are ratios of at least this ground speed
constexpr float kMinInertia = 1e-4f;
constexpr float kAirSpinDrag = 0.2f;    // per second, a wheel in the air slowly stops
constexpr float kRollingResistance = 0.01f;  // of the load, against the spin
constexpr float kBumpStopShare = 0.5f;  // of a bottomed-out overlap corrected per step

float sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The slip speed left at the end of a step that starts at `slip` (m/s), when each m/s taken
// off costs `mass` newtons and the tyre gives at most curve(slip / base) x `grip`. Of the
// possible answers the one with the least slip is taken: grip is kept while it can be.
float settleSlip(float slip, float base, float mass, float grip, const WheelFrictionCurve& curve) {
  const float s0 = std::abs(slip);
  if (s0 <= 0.0f || grip <= 0.0f) return slip;
  // Force still to spare at slip s: positive while the tyre cannot yet bring it down to s.
  auto excess = [&](float s) { return (s0 - s) * mass - curve.evaluate(s / base) * grip; };
  float lo = 0.0f;
  float hi = std::min(s0, std::max(curve.extremumSlip, 0.0f) * base);
  if (excess(hi) > 0.0f) {  // beyond the peak: the tyre lets go
    lo = hi;
    hi = s0;
  }
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (lo + hi);
    (excess(mid) > 0.0f ? lo : hi) = mid;
  }
  return sign(slip) * hi;
}
}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::abs(slip);
  if (extremumSlip <= 0.0f) return s > 0.0f ? asymptoteValue : 0.0f;
  if (s <= extremumSlip) {
    // A smooth rise, steepest at 0, flat at the extremum.
    const float x = s / extremumSlip;
    return extremumValue * x * (2.0f - x);
  }
  if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
  const float x = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  const float smooth = x * x * (3.0f - 2.0f * x);
  return extremumValue + (asymptoteValue - extremumValue) * smooth;
}

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;  // onDisable has already left the world

void WheelCollider::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
    physics->addWheel(*this);
  } else {
    Log::error("WheelCollider on '" + gameObject().name() + "' ignored: the world has no PhysicsWorld");
  }
}

void WheelCollider::onDisable() {
  if (physics_) physics_->removeWheel(*this);
  lose();
  body_ = nullptr;
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * kPi); }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  const Quat turn = t.rotation() * quatFromEuler({0.0f, steerAngle, 0.0f});
  position = t.position() - t.up() * std::max(suspensionDistance - compression_, 0.0f);
  rotation = turn * glm::angleAxis(spinAngle_, kRight);
}

void WheelCollider::lose() {
  grounded_ = false;
  compression_ = 0.0f;
  hit_ = WheelHit{};
}

void WheelCollider::spin(float torque, float inertia, float dt) {
  angularVelocity_ += torque * dt / inertia;
  // The brake only ever slows the wheel down, at most to a standstill.
  const float brake = std::max(brakeTorque, 0.0f) * dt / inertia;
  angularVelocity_ = std::abs(angularVelocity_) <= brake ? 0.0f : angularVelocity_ - sign(angularVelocity_) * brake;
}

void WheelCollider::simulate(float dt, int wheelsOnBody) {
  const float inertia = std::max(0.5f * mass * radius * radius, kMinInertia);
  if (!body_ || radius <= 0.0f || dt <= 0.0f) {
    lose();
    return;
  }
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const Vec3 up = rotation * kUp;
  const float travel = std::max(suspensionDistance, 0.0f);
  const std::optional<RaycastHit> ray = physics_->wheelRay(*this, origin, -up, travel + radius);
  if (!ray) {
    lose();
    spin(motorTorque, inertia, dt);
    angularVelocity_ *= 1.0f / (1.0f + kAirSpinDrag * dt);
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, 2.0f * kPi);
    return;
  }

  grounded_ = true;
  const float extension = ray->distance - radius;  // below 0 when bottomed out
  compression_ = std::clamp(travel - extension, 0.0f, travel);
  const Vec3 normal = ray->normal;
  Rigidbody* ground = ray->collider ? ray->collider->attachedRigidbody() : nullptr;
  const Vec3 groundVelocity = ground ? ground->pointVelocity(ray->point) : Vec3(0.0f);
  const Vec3 contactVelocity = body_->pointVelocity(ray->point) - groundVelocity;

  // Steered rolling direction in the contact plane.
  const Vec3 heading = rotation * (quatFromEuler({0.0f, steerAngle, 0.0f}) * kForward);
  Vec3 forward = heading - normal * glm::dot(heading, normal);
  forward = glm::dot(forward, forward) > 1e-8f ? glm::normalize(forward) : glm::normalize(glm::cross(rotation * kRight, normal));
  const Vec3 sideways = glm::normalize(glm::cross(normal, forward));

  hit_ = WheelHit{};
  hit_.collider = ray->collider;
  hit_.point = ray->point;
  hit_.normal = normal;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = sideways;

  if (body_->isKinematic()) {
    // Carried, not driven: the wheel just rolls along.
    angularVelocity_ = glm::dot(contactVelocity, forward) / radius;
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, 2.0f * kPi);
    return;
  }

  // Suspension: the share of the weight this wheel carries holds it at the target position;
  // the spring and damper act around that. The damper never more than stops the motion.
  const float share = body_->mass() / static_cast<float>(std::max(wheelsOnBody, 1));
  const float gravity = glm::length(physics_->gravity());
  const float rest = (1.0f - std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f)) * travel;
  const float closing = -glm::dot(contactVelocity, up);  // compression speed
  const float springForce = share * gravity + suspensionSpring.spring * (compression_ - rest);
  float damperForce = suspensionSpring.damper * closing;
  damperForce = std::clamp(damperForce, -share * std::abs(closing) / dt, share * std::abs(closing) / dt);
  float load = springForce + damperForce;
  if (extension < 0.0f) {
    // Bottomed out: the stop takes the blow and lifts the overlap out.
    load += share * (std::max(closing, 0.0f) / dt + kBumpStopShare * -extension / (dt * dt));
  }
  load = std::max(load, 0.0f);
  hit_.force = load;

  // Tyre: motor and brake torque first, then the grip that the slip at the end of the step
  // allows (solved implicitly, so a stiff tyre neither overshoots nor runs away into spin).
  const float groundSpeed = glm::dot(contactVelocity, forward);
  const float lateral = glm::dot(contactVelocity, sideways);
  const float slipBase = std::max(std::abs(groundSpeed), kMinSlipSpeed);
  const float forwardGrip = std::max(forwardFriction.stiffness, 0.0f) * load;
  const float sidewaysGrip = std::max(sidewaysFriction.stiffness, 0.0f) * load;
  // Newtons of tyre force per m/s of slip speed removed in this step: the body as felt at the
  // patch (counting every wheel pushing it at once, so together they never overshoot), and
  // the wheel's spin too unless the brake holds it.
  const Vec3 patch = ray->point + up * forceAppPointDistance;
  const float wheelsPushing = static_cast<float>(std::max(wheelsOnBody, 1));
  auto felt = [&](const Vec3& direction) {
    return 1.0f / (dt * wheelsPushing * std::max(body_->inverseMassAt(patch, direction), 1e-6f));
  };
  const float bodyMass = felt(forward);
  const float sideMass = felt(sideways);
  const float rollingMass = 1.0f / (dt * (radius * radius / inertia) + 1.0f / bodyMass);
  angularVelocity_ += motorTorque * dt / inertia;
  const float brakeSpin = std::max(brakeTorque, 0.0f) * dt / inertia;
  float slipAfter = 0.0f;
  float fx = 0.0f;
  bool held = false;
  if (brakeSpin >= std::abs(angularVelocity_)) {
    // The brake can stop the wheel; it stays stopped if it can also hold it against the road.
    const float skid = -groundSpeed;
    slipAfter = settleSlip(skid, slipBase, bodyMass, forwardGrip, forwardFriction);
    fx = (skid - slipAfter) * bodyMass;
    held = std::abs(fx) * radius * dt / inertia <= brakeSpin - std::abs(angularVelocity_);
  }
  if (held) {
    angularVelocity_ = 0.0f;
  } else {
    spin(0.0f, inertia, dt);
    const float slip = angularVelocity_ * radius - groundSpeed;
    slipAfter = settleSlip(slip, slipBase, rollingMass, forwardGrip, forwardFriction);
    fx = (slip - slipAfter) * rollingMass;
  }
  const float lateralAfter = settleSlip(lateral, slipBase, sideMass, sidewaysGrip, sidewaysFriction);
  float fy = -(lateral - lateralAfter) * sideMass;
  hit_.forwardSlip = slipAfter / slipBase;
  hit_.sidewaysSlip = lateralAfter / slipBase;
  // One patch of rubber: spinning or locking the wheel costs sideways grip, and the other way.
  const float peakForward = std::max(forwardFriction.extremumValue * forwardGrip, 1e-3f);
  const float peakSideways = std::max(sidewaysFriction.extremumValue * sidewaysGrip, 1e-3f);
  const float used = std::hypot(fx / peakForward, fy / peakSideways);
  if (used > 1.0f) {
    fx /= used;
    fy /= used;
  }

  if (!held) angularVelocity_ -= fx * radius * dt / inertia;
  const float rolling = kRollingResistance * load * radius * dt / inertia;
  angularVelocity_ = std::abs(angularVelocity_) <= rolling ? 0.0f : angularVelocity_ - sign(angularVelocity_) * rolling;
  spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, 2.0f * kPi);

  const Vec3 tyreForce = forward * fx + sideways * fy;
  body_->addForceAtPosition(up * load, ray->point);
  body_->addForceAtPosition(tyreForce, patch);
  if (ground && ground != body_ && !ground->isKinematic()) ground->addForceAtPosition(-(up * load + tyreForce), ray->point);
}

}  // namespace engine
