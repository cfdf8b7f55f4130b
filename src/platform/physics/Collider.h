#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine::bullet {
struct FollowPose;
}

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule };

// A box, sphere or capsule on an object, solid or a trigger. It belongs to the nearest
// Rigidbody on its object or above it (the body's colliders form one compound shape) and is
// static when there is none. Its layer is its object's layer. It takes part in contacts,
// triggers and ray casts only while active and enabled, and only in a world that has a
// PhysicsWorld subsystem.
// Sizes are in the object's local space and scaled by its (lossy) world scale; a scale of 0
// on any axis takes the collider out of the simulation until it grows again.
// Shape and trigger changes apply at the next physics step or ray cast. Moving the object
// (through its Transform) moves the collider at the next physics step or frame; re-parenting
// a collider onto another body takes a disable/enable.
class Collider : public Component {
 public:
  Collider();  // a 1 x 1 x 1 solid box
  ~Collider() override;

  static constexpr int kAxisX = 0;
  static constexpr int kAxisY = 1;
  static constexpr int kAxisZ = 2;

  void setBox(const Vec3& size, const Vec3& center = Vec3(0.0f));
  void setSphere(float radius, const Vec3& center = Vec3(0.0f));
  // `height` is the full length including both caps, along `direction` (kAxisX/Y/Z).
  void setCapsule(float radius, float height, int direction = kAxisY, const Vec3& center = Vec3(0.0f));
  void setCenter(const Vec3& center);
  void setTrigger(bool trigger);

  ColliderShape shape() const { return shape_; }
  const Vec3& size() const { return size_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  const Vec3& center() const { return center_; }
  bool isTrigger() const { return trigger_; }

  // The body this collider moves with, nullptr when static or not in the simulation.
  Rigidbody* attachedRigidbody() const { return owner_; }
  // Whether a world-space point is inside or on the collider as it is placed now.
  bool containsPoint(const Vec3& worldPoint) const;

  std::string_view typeName() const override { return "Collider"; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class LaneRays;
  friend class PairRules;
  friend class PhysicsWorld;
  friend class RayBatch;
  friend class WorldRay;
  enum class Placement { None, Compound, Standalone };

  void changed();
  // Product of the local scales up to the root; rotation and shear are ignored.
  static Vec3 lossyScale(const Transform& t);
  // Builds the Bullet shape for `scale`; false (and no shape) when the scale is degenerate.
  bool buildShape(const Vec3& scale);

  ColliderShape shape_ = ColliderShape::Box;
  Vec3 size_{1.0f};
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = kAxisY;
  bool trigger_ = false;

  // Owned by the physics world while registered.
  PhysicsWorld* physics_ = nullptr;
  int index_ = -1;
  Rigidbody* owner_ = nullptr;
  Placement placement_ = Placement::None;
  std::unique_ptr<btCollisionShape> btShape_;
  std::unique_ptr<btCollisionObject> standalone_;  // static or trigger colliders
  // Where the collider was last placed: relative to its body's object when it has a body
  // (unscaled frame), in world space otherwise; and the scale its shape was built for.
  Vec3 placedPosition_{0.0f};
  Quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 builtScale_{0.0f};
  // What the last sync saw (Transform::worldVersion of the collider's object and of its
  // body's), and the body pose count a follower was last placed at: unmoved colliders are
  // skipped.
  bool synced_ = false;
  std::uint32_t syncedVersion_ = 0;
  std::uint32_t syncedOwnerVersion_ = 0;
  std::uint32_t followedPose_ = 0;
  std::unique_ptr<bullet::FollowPose> follow_;  // made when first placed as a follower
};

}  // namespace engine
