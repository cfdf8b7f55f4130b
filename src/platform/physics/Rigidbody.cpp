/*
 * Holds a body's settings in the component and turns them into state on a Bullet rigid body that
 * it owns along with a compound shape. Changes to mass, shape or mode reach Bullet in
 * applyMassProperties, which acts while massDirty_ is set. Velocities are read and written on the
 * Bullet body directly, scaled by the axis factors so that a frozen axis gains no speed. Poses go
 * to the Transform first, then to the physics world as a teleport. The setters also work while
 * physics_ is null.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxKeepingWorld.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using bullet::fromBt;
using bullet::toBt;

namespace {
// Bullet reads mass 0 as static, and addForce divides by the mass.
constexpr float kMinMass = 1e-6f;

// Relies on the X, Y and Z bits being neighbours. With xBit = 1, bits = 2 (Y frozen) gives (1, 0,
// 1); for rotation xBit is 8, so Z is 32.
btVector3 axisFactors(unsigned bits, unsigned xBit) {
  return btVector3((bits & xBit) ? 0.0f : 1.0f, (bits & (xBit << 1)) ? 0.0f : 1.0f,
                   (bits & (xBit << 2)) ? 0.0f : 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>(false, 2)) {
  // The inertia of 1 is provisional: massDirty_ starts true, so the first applyMassProperties
  // replaces it.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
  info.m_linearDamping = 0.0f;  // drag is ours, see PhysicsWorld
  info.m_angularDamping = 0.0f;
  body_ = std::make_unique<btRigidBody>(info);
  // RayBatch::gather reads the index first and casts the pointer to a Rigidbody only for
  // kKindBody, so the two must agree.
  body_->setUserPointer(this);
  body_->setUserIndex(bullet::kKindBody);
  // The velocity writes and forces below do not wake a body, so one that fell asleep would ignore
  // them.
  body_->setActivationState(DISABLE_DEACTIVATION);
  body_->setSleepingThresholds(0.0f, 0.0f);
  applyGravityFlag();
}

// Defined here because the header only forward-declares the Bullet types. body_ is declared after
// compound_ and so is destroyed first, while the shape it points at still exists.
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
    physics->addBody(*this);
  } else {
    Log::error("Rigidbody on '" + gameObject().name() + "' ignored: the world has no PhysicsWorld");
  }
}

void Rigidbody::onDisable() {
  // Null when onEnable found no physics world.
  if (physics_) physics_->removeBody(*this);
}

void Rigidbody::setMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  massDirty_ = true;
  applyMassProperties();
}

void Rigidbody::setDrag(float drag) { linearDrag_ = std::max(drag, 0.0f); }
void Rigidbody::setAngularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); }

void Rigidbody::setCenterOfMass(const Vec3& local) {
  if (local == centerOfMass_) return;
  centerOfMass_ = local;
  if (physics_) {
    physics_->centerOfMassChanged(*this);
  } else {
    // Bullet puts a body's origin at its centre of mass, so a new centre moves the body's pose
    // even though the Transform stands still.
    poseDirty_ = true;
  }
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (physics_) {
    physics_->bodyModeChanged(*this);
  } else {
    applyMassProperties();
  }
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  applyGravityFlag();
}

void Rigidbody::setConstraints(unsigned freezeBits) {
  // Bits outside the six known ones are dropped.
  constraints_ = freezeBits & kFreezeAll;
  applyFactors();
}

void Rigidbody::applyFactors() {
  const btVector3 linear = axisFactors(constraints_, kFreezePositionX);
  const btVector3 angular = axisFactors(constraints_, kFreezeRotationX);
  body_->setLinearFactor(linear);
  body_->setAngularFactor(angular);
  // The factors limit only later forces and impulses, so speed already present on a frozen axis
  // must be removed here: freezing Y turns (3, 2, 5) into (3, 0, 5).
  body_->setLinearVelocity(body_->getLinearVelocity() * linear);
  body_->setAngularVelocity(body_->getAngularVelocity() * angular);
  // A body that cannot turn is spared the solver's gyroscopic step, which only ever turns it.
  const int flags = body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  body_->setFlags(angular.isZero() ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

void Rigidbody::applyGravityFlag() {
  int flags = body_->getFlags();
  if (useGravity_) {
    body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    // Until the body has a world, the default gravity stands in.
    body_->setGravity(toBt(physics_ ? physics_->gravity() : PhysicsWorld::kDefaultGravity));
  } else {
    // Zero gravity alone would not last: the flag keeps Bullet's world from putting its own
    // gravity on the body when it is added.
    body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

// Sets shape, then mass and inertia, then gravity. The shape comes first because the inertia is
// computed from whichever shape the body ends up with.
void Rigidbody::applyMassProperties() {
  if (!massDirty_) return;
  massDirty_ = false;
  // Every change of the compound comes through here: its box is worked out afresh.
  bullet::BoxKeepingWorld::shapeEdited(*body_);
  // A lone collider centred on the centre of mass is simulated as itself, without the
  // compound around it: most bodies are like that, and it saves a level of dispatch.
  btCollisionShape* shape = compound_.get();
  // A lone child offset by (0, 1, 0) keeps the compound. Either way compound_ still holds the
  // child, and RayBatch::gather goes on reading it there.
  if (compound_->getNumChildShapes() == 1) {
    const btTransform& child = compound_->getChildTransform(0);
    if (child.getOrigin().isZero() && child.getBasis() == btMatrix3x3::getIdentity())
      shape = compound_->getChildShape(0);
  }
  if (body_->getCollisionShape() != shape) {
    body_->setCollisionShape(shape);
    if (physics_) physics_->cleanPairs(*body_);  // pair algorithms depend on the shape
  }
  int flags = body_->getCollisionFlags();
  if (kinematic_) {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    // Mass 0 marks the body static; it is kinematic instead, so that it keeps touching
    // dynamic bodies and triggers.
    flags = (body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // Speed left from its dynamic life must not linger on a body that only code moves.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (solidCount_ > 0) {
      // Bullet estimates a compound's inertia from its bounding box, so the box has to be current
      // first.
      compound_->recalculateLocalAabb();
      body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    } else {
      // 0.4 x mass x 0.5 squared: a body of mass 2 without colliders gets 0.2 about each axis.
      inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);  // a ball of radius 0.5
    }
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(mass_, inertia);
  }
  // Refreshes the world-space inverse inertia, which torque impulses and inverseMassAt may read
  // before the next step.
  body_->updateInertiaTensor();
  // Bullet stores gravity as a force scaled by mass, so it is set again once the new mass is in.
  applyGravityFlag();
}

Vec3 Rigidbody::velocity() const { return fromBt(body_->getLinearVelocity()); }

void Rigidbody::setVelocity(const Vec3& v) {
  body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const { return fromBt(body_->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const Vec3& w) {
  body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides by the mass when it steps, which cancels this: 3 on a mass of 2 is a force of
    // 6.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    // Divided rather than multiplied by the inverse mass, so that an impulse of k x mass
    // changes the velocity by k exactly.
    case ForceMode::Impulse:
      // Setting a velocity bypasses Bullet's own factor, hence the explicit one. An impulse of 6
      // on a mass of 2 adds 3.
      body_->setLinearVelocity(body_->getLinearVelocity() + (f / mass_) * body_->getLinearFactor());
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: body_->applyTorque(t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint) {
  if (kinematic_) return;
  // Bullet wants the arm from the centre of mass, not the world point; the torque is arm x force.
  body_->applyForce(toBt(force), toBt(worldPoint) - body_->getCenterOfMassPosition());
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
  // Linear velocity plus spin x arm: 2 rad/s about Y at an arm of (1, 0, 0) adds (0, 0, -2).
  return fromBt(body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// Computes 1 / mass + turn · (inverse inertia x turn), where turn is arm x direction. With mass 2,
// inverse inertia 5 and an arm of 0.5 at right angles to the direction, that is 0.5 + 0.25 x 5 =
// 1.75. A kinematic body gives 0, as if infinitely heavy.
float Rigidbody::inverseMassAt(const Vec3& worldPoint, const Vec3& direction) const {
  if (kinematic_) return 0.0f;
  const btVector3 arm = toBt(worldPoint) - body_->getCenterOfMassPosition();
  // A frozen rotation axis adds no give.
  const btVector3 turn = arm.cross(toBt(direction)) * body_->getAngularFactor();
  return body_->getInvMass() + turn.dot(body_->getInvInertiaTensorWorld() * turn);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setPosition(const Vec3& world) {
  transform().setPosition(world);
  // Without a physics world, the flag leaves the move to the next sync.
  poseDirty_ = true;
  if (physics_) physics_->teleport(*this);
}

void Rigidbody::setRotation(const Quat& world) {
  transform().setRotation(world);
  poseDirty_ = true;
  if (physics_) physics_->teleport(*this);
}

}  // namespace engine
