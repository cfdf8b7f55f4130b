#include "platform/physics/BoxKeepingWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstring>

namespace engine::bullet {

namespace {

// Byte for byte (padding included, which can only make a kept box rarer), so that a box kept
// is the very box a fresh one would be.
// The origin first: it is what a step moves.
bool samePose(const btTransform& a, const btTransform& b) {
  static_assert(sizeof(btTransform) == sizeof(btMatrix3x3) + sizeof(btVector3));
  return std::memcmp(&a.getOrigin(), &b.getOrigin(), sizeof(btVector3)) == 0 &&
         std::memcmp(&a.getBasis(), &b.getBasis(), sizeof(btMatrix3x3)) == 0;
}

}  // namespace

BoxKeepingWorld::BoxKeepingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
      tree_(dynamic_cast<btDbvtBroadphase*>(broadphase)) {}

// What the tree broadphase does when handed the box a proxy already has: nothing but count the
// call and file the proxy at the front of the current stage (so that it is not taken for one
// at rest and moved to the tree of fixed ones). A proxy there already takes the full call.
void BoxKeepingWorld::rehand(btBroadphaseProxy& proxy) {
  btDbvtBroadphase* tree = tree_;
  auto* p = tree ? static_cast<btDbvtProxy*>(&proxy) : nullptr;
  if (!p || p->stage == btDbvtBroadphase::STAGECOUNT) {
    const btVector3 lo = proxy.m_aabbMin;
    const btVector3 hi = proxy.m_aabbMax;
    getBroadphase()->setAabb(&proxy, lo, hi, getDispatcher());
    return;
  }
  ++tree->m_updates_call;
  // Out of its stage's list...
  btDbvtProxy*& from = tree->m_stageRoots[p->stage];
  if (p->links[0]) p->links[0]->links[1] = p->links[1];
  else from = p->links[1];
  if (p->links[1]) p->links[1]->links[0] = p->links[0];
  // ...and in at the front of the current one.
  btDbvtProxy*& to = tree->m_stageRoots[tree->m_stageCurrent];
  p->links[0] = nullptr;
  p->links[1] = to;
  if (to) to->links[0] = p;
  to = p;
  p->stage = tree->m_stageCurrent;
}

BoxKeepingWorld::Memo& BoxKeepingWorld::memoOf(btCollisionObject& object) {
  int slot = object.getUserIndex2();
  if (slot < 0) {
    if (freeMemos_.empty()) {
      slot = static_cast<int>(memos_.size());
      memos_.emplace_back();
    } else {
      slot = freeMemos_.back();
      freeMemos_.pop_back();
      memos_[static_cast<std::size_t>(slot)] = Memo{};
    }
    object.setUserIndex2(slot);
  }
  return memos_[static_cast<std::size_t>(slot)];
}

void BoxKeepingWorld::forget(btCollisionObject& object) {
  const int slot = object.getUserIndex2();
  if (slot < 0) return;
  freeMemos_.push_back(slot);
  object.setUserIndex2(-1);
}

void BoxKeepingWorld::removeRigidBody(btRigidBody* body) {
  forget(*body);  // a body added again gets a new broadphase entry, boxed afresh
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void BoxKeepingWorld::removeCollisionObject(btCollisionObject* object) {
  forget(*object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void BoxKeepingWorld::predictUnconstraintMotion(btScalar timeStep) {
  // As Bullet's own, but a damping of 0 (and no additional damping, which the engine never
  // turns on) leaves the velocities as they are: a power of 1 is 1. The pose Bullet also
  // predicts here (its interpolation pose) is read only by continuous collision and motion
  // states, neither of which the engine uses; the step's integration sets it again anyway.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    if (body.isStaticOrKinematicObject()) continue;
    if (body.getLinearDamping() != 0.0f || body.getAngularDamping() != 0.0f) body.applyDamping(timeStep);
  }
}

void BoxKeepingWorld::createPredictiveContacts(btScalar timeStep) {
  if (getDispatchInfo().m_useContinuous) return btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  // Without continuous collision Bullet's pass predicts every pose only to leave it unused: all
  // that is left of it is the hit fraction set back to 1.
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
}

void BoxKeepingWorld::updateAabbs() {
  // As Bullet's own refresh: active objects, or all when told to.
  const bool all = getForceUpdateAllAabbs();
  btCollisionObjectArray& objects = getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject& object = *objects[i];
    if (!all && !object.isActive()) continue;
    const int slot = object.getUserIndex2();
    Memo& memo = slot >= 0 ? memos_[static_cast<std::size_t>(slot)] : memoOf(object);
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (memo.known && proxy && memo.shape == object.getCollisionShape() && memo.edits == object.getUserIndex3() &&
        samePose(memo.pose, object.getWorldTransform())) {
      rehand(*proxy);
      continue;
    }
    updateSingleAabb(&object);
    memo.pose = object.getWorldTransform();
    memo.shape = object.getCollisionShape();
    memo.edits = object.getUserIndex3();
    // A box Bullet refused (far too large: the object leaves the simulation) is never kept.
    memo.known = object.getActivationState() != DISABLE_SIMULATION;
  }
}

}  // namespace engine::bullet
