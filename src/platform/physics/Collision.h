#pragma once

#include "platform/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What onContactBegin receives, seen from the object being told. The pointers are valid for
// the duration of the callback only; keep a Ref for longer.
//   collider        the other collider, exactly the one touched (may be a child of its body);
//   colliderObject  the object carrying that collider;
//   gameObject      the other body's object, or the collider's own object when it has no body
//                   (for a body's child collider the two differ: look at both when a tag may
//                   sit on either);
//   rigidbody       the other body, nullptr for a static collider.
struct Collision {
  Collider* collider = nullptr;
  GameObject* colliderObject = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{0.0f};   // a contact point in world space
  Vec3 normal{0.0f};  // unit normal pointing from the other collider towards this object
  // This body's velocity minus the other's, both as they were before the step that found the
  // contact (a static side counts as still).
  Vec3 relativeVelocity{0.0f};
};

}  // namespace engine
