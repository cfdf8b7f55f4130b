#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Mesh;
}

namespace models {

// A corner of a lathe's outline: how far along the axis (x), and the radius there.
struct LathePoint {
  float along = 0.0f;
  float radius = 0.0f;
};

// Round and bevelled shapes for the traffic and the pickups. Meshes come in the model's own
// axes; wheels and coins turn about x, as axles do.
class ShapeKit {
 public:
  // A surface of revolution about the x axis: `outline` (one end round to the other; a point
  // of radius 0 closes that end, either way round) turned a full circle in `segments` steps.
  // Smooth around; along the outline smooth too, or creased at every corner.
  static std::shared_ptr<engine::Mesh> lathe(const std::vector<LathePoint>& outline, int segments, bool creased);
  // A box of `size`, centred, its edges and corners cut off by `bevel`. Flat shaded.
  static std::shared_ptr<engine::Mesh> bevelBox(const engine::Vec3& size, float bevel);
  // A bar of `width` by `depth` swept along `path`: width lies in the path's plane, depth
  // along `across` (the plane's normal). Flat shaded, with closed ends.
  static std::shared_ptr<engine::Mesh> bar(const std::vector<engine::Vec3>& path, const engine::Vec3& across,
                                           float width, float depth);
  // `count` points of a circle arc of `radius` round `centre` in the x-y plane, from
  // `fromDegrees` to `toDegrees` (0 along +x, 90 up).
  static std::vector<engine::Vec3> arc(const engine::Vec3& centre, float radius, float fromDegrees, float toDegrees,
                                       int count);

  // Unit shapes. A tyre of outer radius 1 and width 0.7 across x, with rounded shoulders; the
  // rim inside it (radius 0.64): a dished face with five spokes and a hub on both sides, so it
  // reads on either side of a vehicle and shows its spin.
  static std::shared_ptr<engine::Mesh> tyre();
  static std::shared_ptr<engine::Mesh> rim();
  // A coin of radius 1 facing along x: its raised rim, the face sunk inside it on both
  // sides, and the star embossed on both faces, standing proud of them.
  static std::shared_ptr<engine::Mesh> coinRim();
  static std::shared_ptr<engine::Mesh> coinFace();
  static std::shared_ptr<engine::Mesh> coinStar();
};

}  // namespace models
