#pragma once

// Box against box contacts with a contact offset; only the physics sources include it.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

namespace engine::bullet {

// Contacts between two ContactBoxShapes. Bullet's box-box test only reports boxes that
// overlap, and whether two boxes lying exactly face to face overlap is down to rounding. Game
// code puts bodies exactly onto the ground (a teleport alongside the velocity, every step), so
// a resting body would lose its contact and fall by a step of gravity each step. Here each
// box is grown by its contact offset for the test and the points are moved back onto the real
// surfaces: pairs up to two offsets apart get points at their true (positive) distance, which
// the solver holds apart, and the pair counts as touching.
class BoxContactAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                      const btCollisionObjectWrapper* body1);
  ~BoxContactAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

  // Register for BOX_SHAPE_PROXYTYPE pairs with btCollisionDispatcher::registerCollisionCreateFunc.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;  // owned, released through the dispatcher
};

}  // namespace engine::bullet
