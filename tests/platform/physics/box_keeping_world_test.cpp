#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/BoxKeepingWorld.h"

namespace {

using engine::bullet::BoxKeepingWorld;

// One Bullet world set up as the game's: the tree broadphase with room ahead of moving boxes
// and pairs looked for once a step.
struct Sim {
  explicit Sim(bool keeping)
      : dispatcher(&config), world(keeping ? std::make_unique<BoxKeepingWorld>(&dispatcher, &broadphase, &solver, &config)
                                           : std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                                                       &config)) {
    broadphase.setVelocityPrediction(0.5f);
    broadphase.m_deferedcollide = true;
    world->setForceUpdateAllAabbs(false);
    world->getDispatchInfo().m_useContinuous = false;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    world->addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (int i = 0; i < 12; ++i) {
      auto& compound = compounds.emplace_back(std::make_unique<btCompoundShape>(false, 2));
      compound->addChildShape(btTransform::getIdentity(), &box);
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 1.2f)), &box);
      btVector3 inertia;
      compound->calculateLocalInertia(1.0f, inertia);
      auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(1.0f, nullptr, compound.get(), inertia));
      body->setWorldTransform(btTransform(btQuaternion(0.1f * static_cast<float>(i), 0, 0),
                                          btVector3(0.7f * static_cast<float>(i % 4), 1.0f + static_cast<float>(i / 4),
                                                    0.4f * static_cast<float>(i))));
      body->setActivationState(DISABLE_DEACTIVATION);
      if (i % 3 == 0) body->setDamping(0.2f, 0.3f);  // most without, as the engine's bodies
      body->setAngularVelocity(btVector3(0.0f, 0.5f * static_cast<float>(i % 2), 0.0f));
      world->addRigidBody(body.get());
    }
  }

  ~Sim() {
    for (auto& body : bodies) world->removeRigidBody(body.get());
    world->removeCollisionObject(&ground);
  }

  // A step as the game takes it: some bodies put elsewhere by hand, one compound's child moved
  // in place now and then, a body taken out and put back, the step, then a refresh for rays
  // on most steps.
  void step(int n) {
    if (n % 3 == 0) {
      btRigidBody& moved = *bodies[static_cast<std::size_t>(n % 5)];
      btTransform xf = moved.getWorldTransform();
      xf.getOrigin() += btVector3(0.0f, 0.0f, 0.3f);
      moved.setWorldTransform(xf);
    }
    if (n % 40 == 20) {
      compounds[7]->updateChildTransform(1, btTransform(btQuaternion::getIdentity(), btVector3(1.5f, 0, n % 80 ? 1.2f : 2.5f)));
      BoxKeepingWorld::shapeEdited(*bodies[7]);
    }
    if (n == 100) world->removeRigidBody(bodies[3].get());
    if (n == 101) world->addRigidBody(bodies[3].get());
    world->stepSimulation(0.02f, 0);
    if (n % 4 != 1) world->updateAabbs();
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape groundShape{btVector3(20, 1, 40)};
  btBoxShape box{btVector3(0.5f, 0.4f, 0.6f)};
  btCollisionObject ground;
  std::vector<std::unique_ptr<btCompoundShape>> compounds;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

bool same(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(float)) == 0; }

// Bodies with and without damping, boxes refreshed or kept: every pose, box and pair is Bullet's.
TEST(BoxKeepingWorld, StepsBitForBitAsBulletsOwnWorld) {
  Sim plain(false);
  Sim keeping(true);
  for (int n = 0; n < 300; ++n) {
    plain.step(n);
    keeping.step(n);
    for (std::size_t i = 0; i < plain.bodies.size(); ++i) {
      const btTransform& a = plain.bodies[i]->getWorldTransform();
      const btTransform& b = keeping.bodies[i]->getWorldTransform();
      ASSERT_TRUE(same(a.getOrigin(), b.getOrigin())) << "body " << i << ", step " << n;
      for (int r = 0; r < 3; ++r) ASSERT_TRUE(same(a.getBasis()[r], b.getBasis()[r])) << "body " << i << ", step " << n;
      const btBroadphaseProxy* pa = plain.bodies[i]->getBroadphaseHandle();
      const btBroadphaseProxy* pb = keeping.bodies[i]->getBroadphaseHandle();
      ASSERT_EQ(pa == nullptr, pb == nullptr);  // out of the world for a while
      if (pa) {
        ASSERT_TRUE(same(pa->m_aabbMin, pb->m_aabbMin) && same(pa->m_aabbMax, pb->m_aabbMax)) << "body " << i << ", step " << n;
      }
    }
    // The same pairs, in the same order (the order the solver meets them in).
    const auto& pairsA = plain.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    const auto& pairsB = keeping.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    ASSERT_EQ(pairsA.size(), pairsB.size()) << "step " << n;
    for (int k = 0; k < pairsA.size(); ++k) {
      ASSERT_EQ(pairsA[k].m_pProxy0->getUid(), pairsB[k].m_pProxy0->getUid()) << "step " << n;
      ASSERT_EQ(pairsA[k].m_pProxy1->getUid(), pairsB[k].m_pProxy1->getUid()) << "step " << n;
    }
  }
}

}  // namespace
