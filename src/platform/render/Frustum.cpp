#include "platform/render/Frustum.h"

#include "platform/render/Mesh.h"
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

ViewBox ViewBox::of(const Mat4& viewModel, const Bounds& bounds) {
  const Vec3 centre = Vec3(viewModel * Vec4(bounds.centre(), 1.0f));
  const Vec3 half = (bounds.max - bounds.min) * 0.5f;
  // Each view axis reaches as far as the box's half sizes along it add up to.
  const glm::mat3 m(viewModel);
  const Vec3 reach = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
  return ViewBox{centre - reach, centre + reach};
}

float ViewBox::distance() const { return glm::length(glm::max(glm::max(lo, -hi), Vec3(0.0f))); }

bool Frustum::intersectsBentBox(const ViewBox& box, const Vec4& qOffset) const {
  // Ahead is -z in view space; the offset grows with the square of it, so it is smallest and
  // largest at the box's two depths.
  const Vec2 nearShift = WorldBend::offset(qOffset, -box.hi.z);
  const Vec2 farShift = WorldBend::offset(qOffset, -box.lo.z);
  const Vec3 lo = box.lo + Vec3(glm::min(nearShift, farShift), 0.0f);
  const Vec3 hi = box.hi + Vec3(glm::max(nearShift, farShift), 0.0f);
  for (const Vec4& p : planes_) {
    // The box's corner furthest along the plane's inward normal.
    const Vec3 corner(p.x > 0 ? hi.x : lo.x, p.y > 0 ? hi.y : lo.y, p.z > 0 ? hi.z : lo.z);
    if (glm::dot(Vec3(p), corner) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
