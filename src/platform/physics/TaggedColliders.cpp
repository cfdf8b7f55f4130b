/*
 * Tells whether a ray could reach a collider with one of the chosen tags, by comparing the ray's
 * bounding box with collider boxes cached in z order. Queries that need the list first call
 * refresh, which compares the physics world's counters with those last seen. A change in
 * placements or tags rebuilds the list through collect; a change in poses alone keeps the list but
 * recomputes and re-sorts the boxes. Entries hold plain collider pointers, so read them only after
 * refresh.
 */
#include "platform/physics/TaggedColliders.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using bullet::fromBt;

namespace {
// Beyond any rounding between these boxes and the exact ray tests.
constexpr float kSlack = 0.01f;
constexpr float kSlackPerUnit = 1e-5f;

// At a farthest coordinate of 1000 this gives 0.01 + 0.01 = 0.02.
float slackAt(const Vec3& p) { return kSlack + kSlackPerUnit * std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}); }
}  // namespace

TaggedColliders::TaggedColliders(PhysicsWorld& physics, std::vector<std::string> tags)
    : physics_(physics), tags_(std::move(tags)) {}

void TaggedColliders::collect() {
  entries_.clear();
  for (Collider* c : physics_.colliders_) {
    if (!c->btShape_ || c->placement_ == Collider::Placement::None) continue;
    const GameObject& o = c->gameObject();
    if (std::none_of(tags_.begin(), tags_.end(), [&](const std::string& t) { return o.compareTag(t); })) continue;
    int child = -1;
    if (c->placement_ == Collider::Placement::Compound) {
      const btCompoundShape& compound = *c->owner_->compound_;
      // refresh needs this index to look up the child's transform, so a collider whose shape is
      // not found in the compound is left out.
      for (int i = 0; i < compound.getNumChildShapes() && child < 0; ++i)
        if (compound.getChildShape(i) == c->btShape_.get()) child = i;
      if (child < 0) continue;
    }
    entries_.push_back({c, child, {}, {}});
  }
}

void TaggedColliders::refresh() {
  // Comes before the counters are compared, so that any change it makes to them is picked up in
  // this same call.
  physics_.prepareRays();
  const bool listStale = physics_.placementEdits_ != seenPlacements_ || GameObject::tagEdits() != seenTags_;
  if (!listStale && physics_.poseGeneration_ == seenPoses_) return;
  if (listStale) collect();
  seenPlacements_ = physics_.placementEdits_;
  seenTags_ = GameObject::tagEdits();
  seenPoses_ = physics_.poseGeneration_;
  // Must be measured again with the boxes, because mayMeet relies on it to choose where its search
  // starts.
  longest_ = 0.0f;
  for (Entry& e : entries_) {
    const Collider& c = *e.collider;
    const btTransform pose = e.child < 0 ? c.standalone_->getWorldTransform()
                                         : c.owner_->body_->getWorldTransform() *
                                               c.owner_->compound_->getChildTransform(e.child);
    btVector3 lo, hi;
    c.btShape_->getAabb(pose, lo, hi);
    e.lo = fromBt(lo);
    e.hi = fromBt(hi);
    longest_ = std::max(longest_, e.hi.z - e.lo.z);
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.lo.z < b.lo.z; });
}

std::size_t TaggedColliders::size() {
  refresh();
  return entries_.size();
}

bool TaggedColliders::mayMeet(const Vec3& origin, const Vec3& direction, float length) {
  const float span = glm::length(direction);
  // Written as negated comparisons so that a NaN length also ends here.
  if (!(span > 0.0f) || !(length > 0.0f)) return false;  // such a ray hits nothing
  refresh();
  const Vec3 end = origin + direction / span * std::min(length, PhysicsWorld::kMaxRayLength);
  const Vec3 slack(std::max(slackAt(origin), slackAt(end)));
  const Vec3 lo = glm::min(origin, end) - slack;
  const Vec3 hi = glm::max(origin, end) + slack;
  // Boxes starting before lo.z - longest_ end before lo.z.
  auto first = std::lower_bound(entries_.begin(), entries_.end(), lo.z - longest_,
                                [](const Entry& e, float z) { return e.lo.z < z; });
  // With lo.z 10 and longest_ 5 the walk starts at boxes beginning at 5 or later, and it can stop
  // at the first one past hi.z because the entries are sorted. A slanted ray may get true for a
  // box it only passes near, since its whole bounding box is compared.
  for (auto it = first; it != entries_.end() && it->lo.z <= hi.z; ++it)
    if (it->hi.z >= lo.z && it->lo.x <= hi.x && it->hi.x >= lo.x && it->lo.y <= hi.y && it->hi.y >= lo.y) return true;
  return false;
}

}  // namespace engine
