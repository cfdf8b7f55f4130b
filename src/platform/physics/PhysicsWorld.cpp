#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxContactAlgorithm.h"
#include "platform/physics/BoxKeepingWorld.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PairRules.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/LaneRays.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WorldRay.h"

namespace engine {

using bullet::fromBt;
using bullet::kKindBody;
using bullet::kKindCollider;
using bullet::pose;
using bullet::toBt;

namespace {
constexpr float kBoxLead = 0.5f;  // of a box's half size, ahead of its motion
// Static colliders never need to meet each other in the broadphase.
constexpr int kGroupMoving = btBroadphaseProxy::DefaultFilter;
constexpr int kMaskMoving = btBroadphaseProxy::AllFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kMaskStatic = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// The collider's object pose relative to its body's object (unscaled frame), or in world space
// without a body.
void relativePose(const Collider& c, const Rigidbody* owner, Vec3& position, Quat& rotation) {
  const Transform& t = c.transform();
  if (!owner) {
    position = t.position();
    rotation = t.rotation();
  } else if (&owner->gameObject() == &c.gameObject()) {
    position = Vec3(0.0f);
    rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
  } else {
    const Transform& bt = owner->transform();
    const Quat inverse = glm::conjugate(bt.rotation());
    position = inverse * (t.position() - bt.position());
    rotation = glm::normalize(inverse * t.rotation());
  }
}
// Child objects' poses relative to their body come out of the hierarchy with rounding that
// differs from step to step; only a real move should re-place a collider.
bool samePose(const Vec3& pa, const Quat& ra, const Vec3& pb, const Quat& rb) {
  constexpr float kPositionSlack = 1e-5f;
  constexpr float kRotationSlack = 1e-7f;  // on 1 - |cos(half angle)|
  const Vec3 d = pa - pb;
  return glm::dot(d, d) <= kPositionSlack * kPositionSlack &&
         1.0f - std::abs(glm::dot(ra, rb)) <= kRotationSlack;
}
}  // namespace

// ---------------------------------------------------------------- set-up


PhysicsWorld::PhysicsWorld()
    : pairFilter_(std::make_unique<PairRules::Filter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<bullet::BoxKeepingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  layerMasks_.fill(kAllLayers);
  world_->setGravity(toBt(gravity_));
  // Static colliders are moved by hand (their boxes refreshed then), so only moving objects'
  // boxes are refreshed each step.
  world_->setForceUpdateAllAabbs(false);
  // Moving boxes are kept in the broadphase tree with room ahead of their motion, so a step's
  // travel seldom re-sorts the tree (pairs and rays are still decided exactly).
  auto& tree = static_cast<btDbvtBroadphase&>(*broadphase_);
  tree.setVelocityPrediction(kBoxLead);
  // New pairs are looked for once, at the step, rather than at every box moved.
  tree.m_deferedcollide = true;
  world_->getDispatchInfo().m_useContinuous = false;
  dispatcher_->setNearCallback(&PairRules::nearCallback);
  // Pairs that could never touch are kept out of the pair cache altogether (moving objects'
  // overlaps are offered again at every step, so a pair is taken in once it qualifies).
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  static bullet::BoxContactAlgorithm::CreateFunc boxContacts;  // stateless, shared by all worlds
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxContacts);
  gCompoundChildShapePairCallback = &PairRules::childPairAllowed;
  gCompoundCompoundChildShapePairCallback = &PairRules::childPairAllowed;
}

PhysicsWorld::~PhysicsWorld() {
  // The world destroys its objects before its subsystems; anything left is let go cleanly.
  while (!colliders_.empty()) removeCollider(*colliders_.back());
  while (!bodies_.empty()) removeBody(*bodies_.back());
}

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(toBt(g));
  for (Rigidbody* rb : bodies_) rb->applyGravityFlag();
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  const int a = std::clamp(layerA, 0, 31);
  const int b = std::clamp(layerB, 0, 31);
  if (ignore) {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  } else {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  return (layerMasks_[std::clamp(layerA, 0, 31)] >> std::clamp(layerB, 0, 31)) & 1u;
}

LaneRays& PhysicsWorld::laneRays() {
  if (!laneRays_) laneRays_ = std::make_unique<LaneRays>(*this);
  return *laneRays_;
}

int PhysicsWorld::simulatedObjectCount() const { return world_->getNumCollisionObjects(); }

// ---------------------------------------------------------------- bodies

void PhysicsWorld::addBody(Rigidbody& rb) {
  rb.physics_ = this;
  rb.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  rb.massDirty_ = true;
  rb.applyMassProperties();
  rb.applyFactors();
  rb.poseDirty_ = true;
  placeBody(rb);
  addToWorld(rb);
  ownersDirty_ = true;  // it adopts the colliders around it
}

void PhysicsWorld::addToWorld(Rigidbody& rb) {
  world_->addRigidBody(rb.body_.get(), kGroupMoving, kMaskMoving);
  rb.applyGravityFlag();
  posesChanged();
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
  for (Collider* c : colliders_) {
    if (c->owner_ != &rb) continue;
    detach(*c);
    c->owner_ = nullptr;
  }
  world_->removeRigidBody(rb.body_.get());
  // Pooled objects come back at rest, wherever code puts them.
  rb.body_->setLinearVelocity(btVector3(0, 0, 0));
  rb.body_->setAngularVelocity(btVector3(0, 0, 0));
  rb.body_->clearForces();
  Rigidbody* last = bodies_.back();
  bodies_[static_cast<std::size_t>(rb.index_)] = last;
  last->index_ = rb.index_;
  bodies_.pop_back();
  rb.physics_ = nullptr;
  rb.index_ = -1;
  ownersDirty_ = true;  // its colliders fall to an outer body or become static
}

void PhysicsWorld::bodyModeChanged(Rigidbody& rb) {
  // Bullet caches pair decisions per object; re-adding makes it see the new kind.
  world_->removeRigidBody(rb.body_.get());
  rb.massDirty_ = true;
  rb.applyMassProperties();
  addToWorld(rb);
}

void PhysicsWorld::centerOfMassChanged(Rigidbody& rb) {
  // Compound children are placed around the centre of mass: place them afresh.
  for (Collider* c : colliders_)
    if (c->owner_ == &rb && c->placement_ == Collider::Placement::Compound) detach(*c);
  rb.poseDirty_ = true;
  ownersDirty_ = true;
}

void PhysicsWorld::teleport(Rigidbody& rb) { placeBody(rb); }

void PhysicsWorld::placeBody(Rigidbody& rb) {
  const Transform& t = rb.gameObject().transform();
  const std::uint32_t version = t.worldVersion();
  if (!rb.poseDirty_ && version == rb.syncedVersion_) return;
  const Vec3 p = t.position();
  const Quat r = t.rotation();
  rb.syncedVersion_ = version;
  if (!rb.poseDirty_ && p == rb.syncedPosition_ && r == rb.syncedRotation_) return;
  rb.poseDirty_ = false;
  rb.syncedPosition_ = p;
  rb.syncedRotation_ = r;
  const btTransform xf = pose(p + r * rb.centerOfMass_, r);
  rb.body_->setWorldTransform(xf);
  rb.body_->setInterpolationWorldTransform(xf);  // a teleport, not a sweep
  ++rb.poseCount_;
  posesChanged();
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::addCollider(Collider& c) {
  c.physics_ = this;
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.owner_ = nullptr;
  c.placement_ = Collider::Placement::None;
  ownersDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  detach(c);
  contacts_.forget(c);
  Collider* last = colliders_.back();
  colliders_[static_cast<std::size_t>(c.index_)] = last;
  last->index_ = c.index_;
  colliders_.pop_back();
  c.physics_ = nullptr;
  c.owner_ = nullptr;
  c.index_ = -1;
}

void PhysicsWorld::colliderChanged(Collider& c) {
  detach(c);
  ownersDirty_ = true;
}

Rigidbody* PhysicsWorld::findOwner(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parentObject()) {
    Rigidbody* rb = o->getComponent<Rigidbody>();
    if (rb && rb->physics_ == this) return rb;
  }
  return nullptr;
}

void PhysicsWorld::resolveOwners() {
  if (ownersDirty_) {
    ownersDirty_ = false;
    for (Collider* c : colliders_) {
      Rigidbody* owner = findOwner(*c);
      if (owner != c->owner_) {
        detach(*c);
        c->owner_ = owner;
      }
      if (c->placement_ == Collider::Placement::None) attach(*c, owner);
    }
  }
  for (Rigidbody* rb : bodies_) rb->applyMassProperties();  // only where colliders changed
}

void PhysicsWorld::attach(Collider& c, Rigidbody* owner) {
  c.synced_ = false;
  ++placementEdits_;
  if (!owner) ++staticEdits_;
  const Vec3 scale = Collider::lossyScale(c.transform());
  if (!c.btShape_ || scale != c.builtScale_) {
    if (!c.buildShape(scale)) return;  // degenerate: out of the simulation for now
  }
  Vec3 relPos;
  Quat relRot;
  relativePose(c, owner, relPos, relRot);
  c.placedPosition_ = relPos;
  c.placedRotation_ = relRot;
  if (c.follow_) c.follow_->known = false;
  const Vec3 centerOffset = relRot * (c.center_ * scale);
  if (owner && !c.trigger_) {
    owner->compound_->addChildShape(pose(relPos + centerOffset - owner->centerOfMass_, relRot), c.btShape_.get());
    ++owner->solidCount_;
    cleanPairs(*owner->body_);
    owner->massDirty_ = true;
    owner->applyMassProperties();
    c.placement_ = Collider::Placement::Compound;
  } else {
    if (!c.standalone_) {
      c.standalone_ = std::make_unique<btCollisionObject>();
      c.standalone_->setUserPointer(&c);
      c.standalone_->setUserIndex(kKindCollider);
    }
    btCollisionObject& obj = *c.standalone_;
    obj.setCollisionShape(c.btShape_.get());
    obj.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                          (c.trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // A static collider stays out of the per-step box refresh; one riding a body does not.
    obj.forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.placement_ = Collider::Placement::Standalone;
    if (owner) {
      placeFollower(c);
    } else {
      obj.setWorldTransform(pose(relPos + centerOffset, relRot));
    }
    world_->addCollisionObject(&obj, owner ? kGroupMoving : kGroupStatic, owner ? kMaskMoving : kMaskStatic);
  }
  posesChanged();
}

void PhysicsWorld::detach(Collider& c) {
  switch (c.placement_) {
    case Collider::Placement::Compound: {
      Rigidbody& rb = *c.owner_;
      rb.compound_->removeChildShape(c.btShape_.get());
      --rb.solidCount_;
      cleanPairs(*rb.body_);  // manifolds name children by index
      rb.massDirty_ = true;
      rb.applyMassProperties();  // at once: the body may be using the shape itself
      break;
    }
    case Collider::Placement::Standalone: world_->removeCollisionObject(c.standalone_.get()); break;
    case Collider::Placement::None: break;
  }
  if (c.placement_ == Collider::Placement::Standalone && !c.owner_) ++staticEdits_;
  c.placement_ = Collider::Placement::None;
  posesChanged();
  ++placementEdits_;
}

void PhysicsWorld::cleanPairs(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

void PhysicsWorld::placeFollower(Collider& c) {
  const Rigidbody& rb = *c.owner_;
  if (!c.follow_) c.follow_ = std::make_unique<bullet::FollowPose>();
  bullet::FollowPose& f = *c.follow_;
  // Worked out again only when the collider was placed afresh on its body (attach, a move on
  // it) or the body's centre of mass moved: the very numbers, so the same pose as ever.
  if (!f.known || f.centerOfMass != rb.centerOfMass_) {
    const Vec3 offset = c.placedPosition_ + c.placedRotation_ * (c.center_ * c.builtScale_);
    f.local = pose(offset, c.placedRotation_);
    f.shift = btTransform(btQuaternion::getIdentity(), toBt(-rb.centerOfMass_));
    f.centerOfMass = rb.centerOfMass_;
    f.known = true;
  }
  const btTransform objectPose = rb.body_->getWorldTransform() * f.shift;
  c.standalone_->setWorldTransform(objectPose * f.local);
  c.followedPose_ = rb.poseCount_;
}

bool PhysicsWorld::unmoved(Collider& c) {
  // Through the objects, whose transforms are read in place (this runs for every collider at
  // every sync).
  const Transform& t = c.gameObject().transform();
  const Transform* bodyTransform = c.owner_ ? &c.owner_->gameObject().transform() : nullptr;
  std::uint32_t own = 0;
  std::uint32_t body = 0;
  const bool under = bodyTransform && t.worldVersions(*bodyTransform, own, body);  // or on it
  if (!under) {
    own = t.worldVersion();
    body = bodyTransform ? bodyTransform->worldVersion() : 0u;
  }
  const std::uint32_t ownMoves = own - c.syncedVersion_;
  const std::uint32_t bodyMoves = body - c.syncedOwnerVersion_;
  const bool known = c.synced_;
  c.synced_ = true;
  c.syncedVersion_ = own;
  c.syncedOwnerVersion_ = body;
  if (!known) return false;
  if (ownMoves == 0) return true;
  // Each move of the body reaches every object under it once, so equal counts mean only the
  // body (or something above it) moved: the pose relative to it stands, the scale may not.
  if (!under || ownMoves != bodyMoves) return false;
  return Collider::lossyScale(t) == c.builtScale_;
}

void PhysicsWorld::syncCollider(Collider& c) {
  if (c.placement_ != Collider::Placement::None && unmoved(c)) {
    // A follower still goes with its body's simulated pose.
    if (c.placement_ == Collider::Placement::Standalone && c.owner_ && c.followedPose_ != c.owner_->poseCount_)
      placeFollower(c);
    return;
  }
  const Vec3 scale = Collider::lossyScale(c.transform());
  if (scale != c.builtScale_) {
    detach(c);
    attach(c, c.owner_);
    return;
  }
  if (c.placement_ == Collider::Placement::None) return;
  Vec3 relPos;
  Quat relRot;
  relativePose(c, c.owner_, relPos, relRot);
  const bool moved = !samePose(relPos, relRot, c.placedPosition_, c.placedRotation_);
  if (moved) {
    c.placedPosition_ = relPos;
    c.placedRotation_ = relRot;
    if (c.follow_) c.follow_->known = false;
  }
  relPos = c.placedPosition_;
  relRot = c.placedRotation_;
  const Vec3 centerOffset = relRot * (c.center_ * scale);
  if (c.placement_ == Collider::Placement::Compound) {
    if (!moved) return;
    btCompoundShape& compound = *c.owner_->compound_;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      if (compound.getChildShape(i) != c.btShape_.get()) continue;
      compound.updateChildTransform(i, pose(relPos + centerOffset - c.owner_->centerOfMass_, relRot));
      break;
    }
    c.owner_->massDirty_ = true;
    c.owner_->applyMassProperties();
    posesChanged();
  } else if (c.owner_) {
    placeFollower(c);
  } else if (moved) {
    c.standalone_->setWorldTransform(pose(relPos + centerOffset, relRot));
    world_->updateSingleAabb(c.standalone_.get());
    ++poseGeneration_;
    ++staticEdits_;
  }
}

void PhysicsWorld::syncTransforms() {
  resolveOwners();
  for (Rigidbody* rb : bodies_) placeBody(*rb);
  for (Collider* c : colliders_) syncCollider(*c);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::frameBegin(World&) { syncTransforms(); }

void PhysicsWorld::physicsStep(World& world, float dt) {
  syncTransforms();
  for (Rigidbody* rb : bodies_) rb->stepStartVelocity_ = rb->kinematic_ ? Vec3(0.0f) : rb->velocity();
  stepWheels(dt);
  world_->stepSimulation(dt, 0);
  bodiesToTransforms(dt);
  for (Collider* c : colliders_)
    if (c->owner_ && c->placement_ == Collider::Placement::Standalone) placeFollower(*c);
  posesChanged();
  collectContacts();
  ContactTracker::deliver(world, begun_);
}

void PhysicsWorld::bodiesToTransforms(float dt) {
  for (Rigidbody* rb : bodies_) {
    if (rb->kinematic_) continue;  // only code moves it
    btRigidBody& body = *rb->body_;
    const btTransform& xf = body.getWorldTransform();
    // Frozen axes are held exactly, whatever rounding the integration did.
    const Quat r = (rb->constraints_ & kFreezeRotation) == kFreezeRotation ? rb->syncedRotation_
                                                                            : glm::normalize(fromBt(xf.getRotation()));
    Vec3 p = fromBt(xf.getOrigin()) - r * rb->centerOfMass_;
    for (int axis = 0; axis < 3; ++axis)
      if (rb->constraints_ & (kFreezePositionX << axis)) p[axis] = rb->syncedPosition_[axis];
    Transform& t = rb->transform();
    t.setPosition(p);
    t.setRotation(r);
    rb->syncedPosition_ = t.position();
    rb->syncedRotation_ = t.rotation();
    rb->syncedVersion_ = t.worldVersion();
    ++rb->poseCount_;

    btVector3 v = body.getLinearVelocity() * body.getLinearFactor();
    btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
    if (rb->linearDrag_ > 0.0f) v *= 1.0f / (1.0f + rb->linearDrag_ * dt);
    if (rb->angularDrag_ > 0.0f) w *= 1.0f / (1.0f + rb->angularDrag_ * dt);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
  }
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::collectContacts() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
    const int points = m.getNumContacts();
    // A manifold's points mostly share one collider pair: report each pair once, close if any.
    int lastIndex0 = -2;
    int lastIndex1 = -2;
    bool lastClose = false;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m.getContactPoint(j);
      Collider* a = PairRules::colliderOf(*m.getBody0(), pt.m_index0);
      Collider* b = PairRules::colliderOf(*m.getBody1(), pt.m_index1);
      if (!a || !b) continue;
      const bool trigger = a->trigger_ || b->trigger_;
      // The solver acts on every point Bullet keeps (up to a few centimetres apart), so a solid
      // pair touches from its first point, with the velocities from before the impact. A
      // trigger is entered on real overlap and left when the points are dropped.
      const bool close = !trigger || pt.getDistance() <= 0.0f;
      if (pt.m_index0 == lastIndex0 && pt.m_index1 == lastIndex1 && (lastClose || !close)) continue;
      lastIndex0 = pt.m_index0;
      lastIndex1 = pt.m_index1;
      lastClose = close;
      const Vec3 va = a->owner_ ? a->owner_->stepStartVelocity_ : Vec3(0.0f);
      const Vec3 vb = b->owner_ ? b->owner_->stepStartVelocity_ : Vec3(0.0f);
      contacts_.touching(*a, *b, trigger, close, fromBt(pt.getPositionWorldOnB()), fromBt(pt.m_normalWorldOnB),
                         va - vb);
    }
  }
  contacts_.finishStep(begun_);
}

// ---------------------------------------------------------------- ray casts

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
  return castRay(origin, direction, maxDistance, layerMask, hitTriggers, nullptr);
}

void PhysicsWorld::prepareRays() {
  if (ownersDirty_) {
    // Re-placed compound children (a new owner, a moved centre of mass) go with their body's
    // new pose, or a ray in between would see the shapes shifted.
    resolveOwners();
    for (Rigidbody* rb : bodies_)
      if (rb->poseDirty_) placeBody(*rb);
  }
  if (aabbsStale_) {
    world_->updateAabbs();
    aabbsStale_ = false;
  }
}

std::optional<RaycastHit> PhysicsWorld::castRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  prepareRays();
  return WorldRay::cast(*world_, origin, direction / length, std::min(maxDistance, kMaxRayLength), layerMask,
                        hitTriggers, ignore);
}

// ---------------------------------------------------------------- wheels

void PhysicsWorld::addWheel(WheelCollider& wheel) {
  wheel.physics_ = this;
  wheel.index_ = static_cast<int>(wheels_.size());
  wheels_.push_back(&wheel);
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
  WheelCollider* last = wheels_.back();
  wheels_[static_cast<std::size_t>(wheel.index_)] = last;
  last->index_ = wheel.index_;
  wheels_.pop_back();
  wheel.physics_ = nullptr;
  wheel.index_ = -1;
}

void PhysicsWorld::stepWheels(float dt) {
  if (wheels_.empty()) return;
  for (WheelCollider* w : wheels_) {
    w->body_ = nullptr;
    for (const GameObject* o = &w->gameObject(); o && !w->body_; o = o->parentObject()) {
      Rigidbody* rb = o->getComponent<Rigidbody>();
      if (rb && rb->physics_ == this) w->body_ = rb;
    }
  }
  // The body's weight is shared between its live wheels; a few wheels per body, so a count
  // over the list is cheaper than a map.
  for (WheelCollider* w : wheels_) {
    int shared = 0;
    for (const WheelCollider* other : wheels_)
      if (other->body_ == w->body_ && other->radius > 0.0f) ++shared;
    w->simulate(dt, shared);
  }
}

std::optional<RaycastHit> PhysicsWorld::wheelRay(const WheelCollider& wheel, const Vec3& origin,
                                                 const Vec3& direction, float length) {
  return castRay(origin, direction, length, layerMasks_[static_cast<std::size_t>(wheel.gameObject().layer())], false,
                 wheel.body_);
}

}  // namespace engine
