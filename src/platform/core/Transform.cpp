/*
 * Works out world poses from local values by walking up the parent chain, and keeps the results
 * until the chain's change count moves. The local setters write a value and raise this object's
 * own counter, so nothing is pushed down to the children; readers notice the change when they
 * compare counts. World setters convert into the parent's space and then go through the local
 * ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

// One stamp covers the three kept values, so it must run before a reader tests its bit in known_.
// A moved count drops all the bits, and each reader then recomputes just its own value.
void Transform::checkKept() const {
  const std::uint32_t now = worldVersion();
  if (now == keptAt_) return;
  known_ = 0;
  keptAt_ = now;
}

void Transform::setLocalPosition(const Vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  changed();
}

void Transform::setLocalRotation(const Quat& q) {
  // Normalised before the comparison, because the stored rotation is normalised as well.
  const Quat n = glm::normalize(q);
  if (n == localRotation_) return;
  localRotation_ = n;
  changed();
}

void Transform::setLocalScale(const Vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  changed();
}

// World values fold the parents in one walk up the chain (each level's translate, rotate and
// scale applied to the point, exactly what multiplying their matrices would give), which the
// per-step game code can afford for deep rigs such as a rider's arms.
// The walk is kept (rather than building on the parent's kept value) so a kept value is the
// very number a fresh walk gives.
Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  checkKept();
  if (known_ & kPositionKnown) return worldPosition_;
  Vec3 p = localPosition_;
  // With an unrotated parent at x = 10 and scale 2, a local x of 1 becomes 10 + 2 * 1 = 12.
  for (const Transform* t = parent_; t; t = t->parent_) p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
  worldPosition_ = p;
  known_ |= kPositionKnown;
  return p;
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  checkKept();
  if (known_ & kRotationKnown) return worldRotation_;
  Quat r = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
  worldRotation_ = glm::normalize(r);
  known_ |= kRotationKnown;
  return worldRotation_;
}

void Transform::setPosition(const Vec3& world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
  const Quat local = parent_ ? glm::inverse(parent_->rotation()) * world : world;
  setLocalRotation(local);
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& up) {
  setRotation(lookRotation(worldTarget - position(), up));
}

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::worldMatrix() const {
  checkKept();
  if (known_ & kMatrixKnown) return worldMatrix_;
  // Unlike position(), this recurses through the parents' kept matrices, so siblings share the
  // work done above them.
  worldMatrix_ = parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
  known_ |= kMatrixKnown;
  return worldMatrix_;
}

// Gathers the chain from this object up to the root, then undoes it from the root down. In the
// example of position(), 12 goes back to (12 - 10) / 2 = 1. Scales on the chain must be nonzero.
// Chains deeper than 64 take the matrix route.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  constexpr int kMaxDepth = 64;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = this; t; t = t->parent_) {
    if (depth == kMaxDepth) return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
    chain[depth++] = t;
  }
  Vec3 p = world;
  for (int i = depth - 1; i >= 0; --i) {
    const Transform& t = *chain[i];
    p = (glm::inverse(t.localRotation_) * (p - t.localPosition_)) / t.localScale_;
  }
  return p;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  // A cycle would make the upward walks endless. isChildOf() does not count the object itself,
  // hence the separate test.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  // Pose and count must be read while the old parent is still linked.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const std::uint32_t before = worldVersion();
  if (owner_.underLayoutRoot()) owner_.world().layoutChanged();  // leaving a layout
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // If the count was 7 and the new chain sums to 4, this adds 4 to give 8; unsigned wrap-around
  // handles a larger sum.
  reparented(before);
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  owner_.world().structureChanged(owner_);
  owner_.hierarchyChanged();
}

Transform* Transform::find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
