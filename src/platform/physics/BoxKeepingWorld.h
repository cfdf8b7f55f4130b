#pragma once

#include <vector>

#include "platform/physics/BulletConvert.h"

struct btDbvtBroadphase;

namespace engine::bullet {

// Bullet's dynamics world with a cheaper box refresh. Boxes are refreshed at every step and
// again before rays after a step, while most objects have not moved in between: an object
// whose pose, shape and shape edits (its user index 3, bumped by whoever edits the shape in
// place) are what they were when its box was last worked out keeps that box. The broadphase
// is still handed it, so it sees exactly the calls, in the same order, that a full refresh
// makes, and builds the same tree and pairs. Bodies without Bullet damping (their drag is
// PhysicsWorld's) skip the damping pass, which would scale their velocities by exactly 1; the
// unconstrained pose prediction, which nothing the engine uses reads, is left out, and without
// continuous collision so are the predictions made for it.
class BoxKeepingWorld : public btDiscreteDynamicsWorld {
 public:
  BoxKeepingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

  void updateAabbs() override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* object) override;

  // Marks an object's shape as changed in place (a compound's children placed afresh).
  static void shapeEdited(btCollisionObject& object) { object.setUserIndex3(object.getUserIndex3() + 1); }

 private:
  // What an object's box was worked out from; found through the object's user index 2.
  struct Memo {
    btTransform pose = btTransform::getIdentity();
    const btCollisionShape* shape = nullptr;
    int edits = 0;
    bool known = false;
  };
  Memo& memoOf(btCollisionObject& object);
  void forget(btCollisionObject& object);
  // Hands the broadphase the box the proxy already has.
  void rehand(btBroadphaseProxy& proxy);

  btDbvtBroadphase* tree_;  // the broadphase, when it is the tree one whose calls are known

  std::vector<Memo> memos_;
  std::vector<int> freeMemos_;
};

}  // namespace engine::bullet
