#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace engine {

Vec4 MeshRenderer::worldBoundingSphere() const {
  if (!mesh_) return Vec4(transform().position(), 0.0f);
  const Bounds& b = mesh_->bounds();
  const Mat4 m = transform().worldMatrix();
  const Vec3 centre = Vec3(m * Vec4(b.centre(), 1.0f));
  const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return Vec4(centre, b.radius() * scale);
}

}  // namespace engine
