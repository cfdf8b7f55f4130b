#include "platform/render/Frustum.h"

#include "platform/render/WorldBend.h"

namespace engine {

Frustum Frustum::fromMatrix(const Mat4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  const Mat4 t = glm::transpose(m);
  Frustum f;
  f.planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vec4& p : f.planes_) p /= glm::length(Vec3(p));
  return f;
}

bool Frustum::intersectsSphere(const Vec3& centre, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool Frustum::intersectsBentSphere(const Mat4& view, const Vec4& worldSphere, const Vec4& qOffset) const {
  Vec3 centre = Vec3(view * Vec4(Vec3(worldSphere), 1.0f));
  const float ahead = -centre.z;
  const Vec2 shift = WorldBend::offset(qOffset, ahead);
  centre.x += shift.x;
  centre.y += shift.y;
  return intersectsSphere(centre, worldSphere.w + WorldBend::spread(qOffset, ahead, worldSphere.w));
}

}  // namespace engine
