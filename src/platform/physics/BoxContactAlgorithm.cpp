/*
 * Finds contacts between two boxes by running Bullet's box-box detector on enlarged temporary
 * copies and correcting each point on its way into the result. The manifold is taken from the
 * dispatcher at construction and reused by every processCollision call, so contact points carry
 * over between steps. Without a manifold the pair yields no contacts.
 */
#include "platform/physics/BoxContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <new>

#include "platform/physics/ContactBoxShape.h"

namespace engine::bullet {

namespace {

// Takes the detector's points between the grown boxes back to the real ones: the point on B
// moves into B by B's offset, and the distance grows by both offsets.
struct ShrinkResult : btDiscreteCollisionDetectorInterface::Result {
  explicit ShrinkResult(btManifoldResult& out) : out_(out) {}
  // The compound around a box has named the child already.
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  // Depth is negative for overlap. With an offset of 0.01, two boxes exactly face to face overlap
  // by 0.02 once grown, so the detector reports -0.02 and 0 is passed on; a real gap of 0.005
  // arrives as -0.015 and leaves as 0.005.
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
    constexpr btScalar offset = ContactBoxShape::kContactOffset;
    out_.addContactPoint(normalOnB, pointOnB - normalOnB * offset, depth + 2.0f * offset);
  }

 private:
  btManifoldResult& out_;
};

btBoxShape grown(const btCollisionObjectWrapper& body) {
  // The cast is unchecked, so this algorithm may only be registered for pairs of box shapes.
  const auto& box = *static_cast<const btBoxShape*>(body.getCollisionShape());
  const btScalar offset = ContactBoxShape::kContactOffset;
  // The constructor expects extents that include the margin, so the old margin must be counted in
  // or the copy would come out too small.
  return btBoxShape(box.getHalfExtentsWithMargin() + btVector3(offset, offset, offset));
}

}  // namespace

BoxContactAlgorithm::BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1) {
  // Decided once: a pair the dispatcher filters out here stays without contacts for this object's
  // lifetime.
  if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

BoxContactAlgorithm::~BoxContactAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
  if (!manifold_) return;
  // Must come before the detector runs, as reported points are written into this manifold.
  result->setPersistentManifold(manifold_);
  const btBoxShape box0 = grown(*body0);
  const btBoxShape box1 = grown(*body1);
  // The detector keeps pointers to both boxes, so they have to outlive the query below.
  btBoxBoxDetector detector(&box0, &box1);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = body0->getWorldTransform();
  input.m_transformB = body1->getWorldTransform();
  ShrinkResult shrink(*result);
  detector.getClosestPoints(input, shrink, nullptr);
  result->refreshContactPoints();  // drops old points that drifted apart
}

btCollisionAlgorithm* BoxContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  // The memory belongs to the dispatcher, which also takes it back, so the object must not be
  // deleted directly.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxContactAlgorithm));
  return new (memory) BoxContactAlgorithm(info, body0, body1);
}

}  // namespace engine::bullet
