#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;

// Constraint bits for Rigidbody::setConstraints, in world axes. A frozen position axis keeps
// that velocity component at 0 (writes included), so the coordinate stays put; a frozen
// rotation axis does the same for the angular velocity.
enum RigidbodyConstraint : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode {
  Force,           // newtons, applied over the next physics step
  Acceleration,    // like Force, times the mass
  Impulse,         // momentum change now: velocity += impulse / mass
  VelocityChange,  // velocity change now, whatever the mass
};

// A simulated body. Colliders on its object and on children without a nearer body move with
// it. The object's Transform is the truth for game code:
//   - before each physics step (and at the start of each frame) a pose written by code through
//     the Transform teleports the body there, keeping its velocity;
//   - after each step the simulated pose is written back to the Transform.
// Velocities are in world space and read or written directly on the simulation, so a velocity
// set in a component's physics step moves the body by exactly velocity x dt in that step
// (gravity and contacts aside). A kinematic body is moved only by code, is never pushed, and
// still touches dynamic bodies and triggers. Bodies never sleep. A body whose object is
// deactivated leaves the simulation and comes back at rest.
// Drag is applied after each step as velocity *= 1 / (1 + drag x dt), linear and angular.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);  // kept above a tiny positive value
  float drag() const { return linearDrag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // In the object's local space; inertia follows the colliders around it.
  const Vec3& centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(const Vec3& local);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // Stored for rendering, which may smooth the pose between steps; the simulation ignores it.
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool on) { interpolate_ = on; }
  unsigned constraints() const { return constraints_; }
  void setConstraints(unsigned freezeBits);

  // On a kinematic body the velocity is what the simulation makes of code's moves (0 for
  // teleports); writing it there has no effect.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& w);
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Acceleration counts as Force for torques. Neither does anything on a kinematic body.
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A force (newtons, over the next step) at a world point: it pushes and turns the body.
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint);
  // World velocity of the body's material at a world point, turning included.
  Vec3 pointVelocity(const Vec3& worldPoint) const;
  // Velocity change at a world point along a unit direction per unit impulse there,
  // turning included: 1 / mass for a push through the centre of mass, more off it.
  float inverseMassAt(const Vec3& worldPoint, const Vec3& direction) const;

  // The object's pose; setting it teleports the body at once, so rays see it immediately (its
  // trigger colliders follow at the next step or frame).
  Vec3 position() const;
  Quat rotation() const;
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);

  std::string_view typeName() const override { return "Rigidbody"; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class LaneRays;
  friend class PairRules;
  friend class PhysicsWorld;
  friend class RayBatch;
  friend class WorldRay;

  void applyMassProperties();
  void applyFactors();
  void applyGravityFlag();

  float mass_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vec3 centerOfMass_{0.0f};
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool interpolate_ = false;
  unsigned constraints_ = kFreezeNone;

  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  PhysicsWorld* physics_ = nullptr;
  int index_ = -1;
  int solidCount_ = 0;        // colliders in the compound
  bool massDirty_ = true;
  bool poseDirty_ = true;     // teleport to the Transform at the next sync
  Vec3 syncedPosition_{0.0f};
  Quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 stepStartVelocity_{0.0f};
  std::uint32_t poseCount_ = 0;  // grows whenever the simulated pose is set or stepped
  // The Transform's world count when the synced pose was read from it: while it stands, so
  // does the pose (read only once poseDirty_ is false, i.e. after a first sync).
  std::uint32_t syncedVersion_ = 0;
};

}  // namespace engine
