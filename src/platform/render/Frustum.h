#pragma once

#include <array>

#include "platform/core/Math.h"

namespace engine {

struct Bounds;

// A box in view space, axis-aligned there, round something drawn.
struct ViewBox {
  Vec3 lo, hi;
  // Of a box in a model's own space (`bounds`), taken to view space by `viewModel`.
  static ViewBox of(const Mat4& viewModel, const Bounds& bounds);
  // From the camera (the origin) to the box's nearest point, before the world bend.
  float distance() const;
};

// The six planes of a camera's view volume, for culling bounding spheres. Planes point
// inwards: a point p is inside when dot(plane.xyz, p) + plane.w >= 0 for all six.
class Frustum {
 public:
  // From a projection (view space) or projection * view (world space) matrix, GL clip rules.
  static Frustum fromMatrix(const Mat4& m);

  bool intersectsSphere(const Vec3& centre, float radius) const;
  // For a frustum made from a projection alone (view space): whether a world-space sphere
  // (centre, radius in w) can show once the world bend `qOffset` has moved it. The sphere is
  // moved with its centre's bend and grown by the bend's change across it.
  bool intersectsBentSphere(const Mat4& view, const Vec4& worldSphere, const Vec4& qOffset) const;
  // The same for a view-space box: tighter than its sphere for long or flat things (a stretch
  // of road behind the camera, a wide verge). The box is widened by the bend's offsets at its
  // nearest and farthest depths, between which the offset of every point of it lies.
  bool intersectsBentBox(const ViewBox& box, const Vec4& qOffset) const;
  const std::array<Vec4, 6>& planes() const { return planes_; }

 private:
  std::array<Vec4, 6> planes_{};
};

}  // namespace engine
