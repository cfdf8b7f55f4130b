/*
 * Keeps a collider's shape settings, turns them into a Bullet shape for a given world scale, and
 * tests points against the same settings. The shape and centre setters store their values and go
 * through changed(), which voids the built scale and notifies the physics world if the collider is
 * registered with one. Enabling and disabling hand the collider to that world and take it back.
 * buildShape and containsPoint apply the same scaling rules separately, so a change to one has to
 * be made in the other.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ContactBoxShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-6f;

float maxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() = default;  // onDisable has already taken it out of the simulation

void Collider::setBox(const Vec3& size, const Vec3& center) {
  shape_ = ColliderShape::Box;
  size_ = size;
  center_ = center;
  changed();
}

void Collider::setSphere(float radius, const Vec3& center) {
  shape_ = ColliderShape::Sphere;
  radius_ = radius;
  center_ = center;
  changed();
}

void Collider::setCapsule(float radius, float height, int direction, const Vec3& center) {
  shape_ = ColliderShape::Capsule;
  radius_ = radius;
  height_ = height;
  // The direction later indexes vectors in buildShape and containsPoint, so it must stay within 0
  // to 2; a 5 becomes kAxisZ.
  direction_ = std::clamp(direction, kAxisX, kAxisZ);
  center_ = center;
  changed();
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  changed();
}

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  changed();
}

void Collider::changed() {
  builtScale_ = Vec3(0.0f);  // forces a rebuild
  // With no physics world the new values simply wait in the fields.
  if (physics_) physics_->colliderChanged(*this);
}

void Collider::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
    physics->addCollider(*this);
  } else {
    Log::error("Collider on '" + gameObject().name() + "' ignored: the world has no PhysicsWorld");
  }
}

void Collider::onDisable() {
  if (physics_) physics_->removeCollider(*this);
}

Vec3 Collider::lossyScale(const Transform& t) {
  Vec3 s = t.localScale();
  // Signs multiply too: a local scale of 2 under a parent of -3 gives -6, which is why callers
  // take the absolute value for sizes.
  for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale();
  return s;
}

bool Collider::buildShape(const Vec3& scale) {
  // Dropped first, so that every early return below leaves no shape behind.
  btShape_.reset();
  builtScale_ = scale;
  const Vec3 a = glm::abs(scale);
  if (a.x < kMinExtent || a.y < kMinExtent || a.z < kMinExtent) return false;
  switch (shape_) {
    case ColliderShape::Box: {
      const Vec3 half = glm::abs(size_) * a * 0.5f;
      if (std::min({half.x, half.y, half.z}) < kMinExtent) return false;
      btShape_ = std::make_unique<bullet::ContactBoxShape>(bullet::toBt(half));
      break;
    }
    case ColliderShape::Sphere: {
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives
      // 1.5.
      const float r = std::abs(radius_) * std::max({a.x, a.y, a.z});
      if (r < kMinExtent) return false;
      btShape_ = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderShape::Capsule: {
      const int u = (direction_ + 1) % 3;
      const int v = (direction_ + 2) % 3;
      const float r = std::abs(radius_) * maxAbs(a[u], a[v]);
      if (r < kMinExtent) return false;
      // Bullet wants the length between the cap centres: height 2 and radius 0.5 at scale 1 leave
      // 1. A height below two radii leaves 0, which makes a sphere.
      const float cylinder = std::max(0.0f, std::abs(height_) * a[direction_] - 2.0f * r);
      if (direction_ == kAxisX) {
        btShape_ = std::make_unique<btCapsuleShapeX>(r, cylinder);
      } else if (direction_ == kAxisZ) {
        btShape_ = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      } else {
        btShape_ = std::make_unique<btCapsuleShape>(r, cylinder);
      }
      break;
    }
  }
  // PairRules::colliderOf gets from a compound's child shape back to its collider through this
  // pointer.
  btShape_->setUserPointer(this);
  return true;
}

// Reads the settings and the transform rather than the Bullet shape, so the answer holds even
// before a rebuild.
bool Collider::containsPoint(const Vec3& worldPoint) const {
  const Transform& t = transform();
  const Vec3 scale = lossyScale(t);
  const Vec3 a = glm::abs(scale);
  // Offset from the collider's centre along the object's axes, at world scale.
  const Vec3 d = glm::conjugate(t.rotation()) * (worldPoint - t.position()) - center_ * scale;
  switch (shape_) {
    case ColliderShape::Box: {
      const Vec3 half = glm::abs(size_) * a * 0.5f;
      return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y && std::abs(d.z) <= half.z;
    }
    case ColliderShape::Sphere: {
      const float r = std::abs(radius_) * std::max({a.x, a.y, a.z});
      return glm::dot(d, d) <= r * r;
    }
    case ColliderShape::Capsule: {
      const int u = (direction_ + 1) % 3;
      const int v = (direction_ + 2) % 3;
      const float r = std::abs(radius_) * maxAbs(a[u], a[v]);
      const float halfSegment = std::max(0.0f, std::abs(height_) * a[direction_] * 0.5f - r);
      Vec3 q = d;
      // What lies beyond the inner segment: with a half segment of 0.5, an offset of 0.8 along the
      // axis leaves 0.3, and one of 0.4 leaves 0.
      q[direction_] = std::max(0.0f, std::abs(d[direction_]) - halfSegment);
      return glm::dot(q, q) <= r * r;
    }
  }
  return false;
}

}  // namespace engine
