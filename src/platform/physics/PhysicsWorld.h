#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
class LaneRays;
class WheelCollider;

// The rigid-body simulation (Bullet), as a world subsystem: World::addSubsystem<PhysicsWorld>().
// Each physics step, after every component's onPhysicsStep:
//   1. poses written by code to Transforms move their bodies and colliders, then every
//      WheelCollider casts its ray and adds its suspension and tyre forces;
//   2. the simulation advances by the step (gravity, forces, contacts);
//   3. simulated poses go back to the Transforms and drag is applied;
//   4. contact begins, then trigger enters, are delivered for the pairs that started touching.
// Pairs are collider pairs. A solid pair begins touching at the first contact point the solver
// acts on, a trigger pair on real overlap; either is reported again only after the pair has
// been apart for a step (or one side was deactivated in between). Two boxes get points from up
// to 2 cm apart (ContactBoxShape), so a body put exactly onto a box keeps its contact.
// Delivery: a solid contact goes to the components of the object carrying each collider and,
// when that is not the same object, to the object of its body; each side gets a Collision
// describing the other side. A trigger enter goes the same way to both sides, with the other
// collider as argument. Pairs of colliders of one body never touch; a solid contact needs a
// dynamic body on one side (kinematic and static colliders pass through each other); a trigger
// overlap needs a body (of either kind) on one side.
// Add it before any scene is built: components find it through PhysicsWorld::of(world) when
// they are enabled, and without one they stay inert (with an error line).
class PhysicsWorld : public Subsystem {
 public:
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  PhysicsWorld();
  ~PhysicsWorld() override;

  static PhysicsWorld* of(World& world) { return world.subsystem<PhysicsWorld>(); }

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);

  // Nearest collider along the ray within maxDistance, on a layer in layerMask (bit n = layer
  // n), triggers included when hitTriggers. A collider that contains the origin is never
  // reported, so a probe may start inside its own body. The direction need not be unit length.
  // Rays see bodies where the last step or a Rigidbody setter left them.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  // Layer pairs collide (and overlap triggers) unless told otherwise; the layer that counts is
  // each collider's own object's, read at every step. Set it up before the layers meet: a pair
  // already touching when its layers are ignored may keep old contact points.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool layersCollide(int layerA, int layerB) const;
  // Bit n set when the layer collides with layer n.
  std::uint32_t collidingLayers(int layer) const { return layerMasks_[static_cast<std::size_t>(layer & 31)]; }

  // Moves bodies and colliders to the poses code gave their objects. Runs before every step
  // and at every frame start; call it before a ray cast that must see objects moved since.
  void syncTransforms();

  // Short rays along the road, answered as raycast would from lists sorted along z (made at
  // the first call, kept as long as the world).
  LaneRays& laneRays();

  // For tests and diagnostics: objects in the simulation, and pairs touching now.
  int simulatedObjectCount() const;
  std::size_t touchingPairCount() const { return contacts_.touchingCount(); }

  void frameBegin(World& world) override;
  void physicsStep(World& world, float dt) override;

 private:
  friend class Collider;
  friend class LaneRays;
  friend class PairRules;
  friend class RayBatch;
  friend class WorldRay;
  friend class Rigidbody;
  friend class WheelCollider;
  static constexpr float kMaxRayLength = 1e6f;

  // Called by the components.
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void bodyModeChanged(Rigidbody& body);
  void centerOfMassChanged(Rigidbody& body);
  void teleport(Rigidbody& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void colliderChanged(Collider& collider);
  void addWheel(WheelCollider& wheel);
  void removeWheel(WheelCollider& wheel);
  void stepWheels(float dt);
  // A wheel's suspension ray: solid colliders only, never its own body's, on layers its own
  // layer collides with.
  std::optional<RaycastHit> wheelRay(const WheelCollider& wheel, const Vec3& origin, const Vec3& direction,
                                     float length);
  // Brings what rays see up to date: owners resolved, bodies placed, boxes refreshed.
  void prepareRays();
  std::optional<RaycastHit> castRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore);

  // Something rays see moved or changed shape.
  void posesChanged() {
    aabbsStale_ = true;
    ++poseGeneration_;
  }
  void resolveOwners();
  Rigidbody* findOwner(const Collider& collider) const;
  void attach(Collider& collider, Rigidbody* owner);
  void detach(Collider& collider);
  void placeBody(Rigidbody& body);
  void syncCollider(Collider& collider);
  // Whether neither the collider nor its place on its body changed since the last sync; takes
  // note of what it saw.
  bool unmoved(Collider& collider);
  void placeFollower(Collider& collider);
  void bodiesToTransforms(float dt);
  void collectContacts();
  void cleanPairs(btCollisionObject& object);
  void addToWorld(Rigidbody& body);

  std::unique_ptr<btOverlapFilterCallback> pairFilter_;  // outlives the pair cache that calls it
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  Vec3 gravity_ = kDefaultGravity;
  std::array<std::uint32_t, 32> layerMasks_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<WheelCollider*> wheels_;
  bool ownersDirty_ = false;
  bool aabbsStale_ = false;
  std::uint64_t poseGeneration_ = 0;   // grows whenever what rays see may have changed
  std::uint64_t placementEdits_ = 0;   // grows whenever a collider enters or leaves the simulation
  std::uint64_t staticEdits_ = 0;      // grows whenever a collider without a body is placed, moved or removed
  std::unique_ptr<LaneRays> laneRays_;
  ContactTracker contacts_;
  std::vector<ContactTracker::Begin> begun_;
};

}  // namespace engine
