#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// World values are derived from the parents and kept until this object or one above it
// changes, so they are always current and a read is cheap. A change costs the same however
// much hangs below: a kept value is checked against the chain's change count when read. A
// setter given the value already there changes nothing.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
  void setLocalScale(const Vec3& s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Turns by Euler degrees about the object's own axes.
  void rotateLocal(const Vec3& degrees) { rotateLocal(quatFromEuler(degrees)); }
  void rotateLocal(const Quat& turn) { setLocalRotation(localRotation_ * turn); }
  void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
  void lookAt(const Vec3& worldTarget, const Vec3& up = kUp);

  Mat4 localMatrix() const;
  Mat4 worldMatrix() const;
  Vec3 transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }
  Vec3 inverseTransformPoint(const Vec3& world) const;

  Transform* parent() const { return parent_; }
  // Re-parents, keeping the world pose unless told otherwise; nullptr detaches.
  void setParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  Transform* find(std::string_view childName) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();

  // Grows whenever this object's world pose or scale may have changed (its own or a parent's
  // local values, its parent), by one for each such change, so a reader that keeps the count
  // can skip a pose that stayed.
  std::uint32_t worldVersion() const {
    std::uint32_t v = changes_;
    for (const Transform* t = parent_; t; t = t->parent_) v += t->changes_;
    return v;
  }
  // worldVersion() of this object and of `above`, itself or an object up its chain, in one
  // walk; false (and nothing set) when `above` is neither.
  bool worldVersions(const Transform& above, std::uint32_t& mine, std::uint32_t& theirs) const {
    std::uint32_t below = 0;  // changes of the objects from this one up to `above`, exclusive
    const Transform* t = this;
    for (; t && t != &above; t = t->parent_) below += t->changes_;
    if (!t) return false;
    theirs = t->worldVersion();
    mine = below + theirs;
    return true;
  }

 private:
  friend class World;

  // Its own local values changed.
  void changed() { ++changes_; }
  // Its parent changed: the count goes on by one from `before`, for it and all below it.
  void reparented(std::uint32_t before) { changes_ += before + 1u - worldVersion(); }
  // Forgets kept values that predate the chain's last change.
  void checkKept() const;

  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  static constexpr std::uint8_t kPositionKnown = 1;
  static constexpr std::uint8_t kRotationKnown = 2;
  static constexpr std::uint8_t kMatrixKnown = 4;
  mutable std::uint8_t known_ = 0;
  std::uint32_t changes_ = 0;          // of this object's own values (the world count sums the chain's)
  mutable std::uint32_t keptAt_ = 0;   // the world count when the kept values were worked out
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Mat4 worldMatrix_{1.0f};
};

}  // namespace engine
