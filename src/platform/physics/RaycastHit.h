#pragma once

#include "platform/core/Math.h"

namespace engine {

class Collider;
class GameObject;

// The nearest collider a ray cast reached. The pointers are valid until the collider is
// deactivated or destroyed.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's own object
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // surface normal at the hit, in world space
  float distance = 0.0f;
};

}  // namespace engine
