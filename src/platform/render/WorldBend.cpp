/*
 * Computes the bend's quadratic shift and how much it varies over a sphere.
 */
#include "platform/render/WorldBend.h"

#include <algorithm>

namespace engine {

Vec2 WorldBend::offset(const Vec4& qOffset, float ahead) {
  const float d = std::max(ahead, 0.0f);
  return Vec2(qOffset.x, qOffset.y) * kBendScale * (d * d);
}

float WorldBend::spread(const Vec4& qOffset, float ahead, float radius) {
  const Vec2 mid = offset(qOffset, ahead);
  const Vec2 nearEnd = offset(qOffset, ahead - radius);
  const Vec2 farEnd = offset(qOffset, ahead + radius);
  // With `ahead` 10 and `radius` 2, d * d changes by 44 towards the far end, 36 towards the near.
  return std::max(glm::length(farEnd - mid), glm::length(mid - nearEnd));
}

}  // namespace engine
