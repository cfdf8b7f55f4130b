#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace content {

// Gathers many small shapes into one mesh, so a road piece's scenery draws as a handful of
// renderers instead of thousands. Every shape is bent by its own vertices, so long shapes
// along z need their own slices (see engine::Extrusion); boxes of a few tens of units are fine.
class MeshKit {
 public:
  // An axis-aligned box from `min` to `max`. Side faces repeat their texture every
  // `uvTile` units (x or z across, y up), so window rows keep their size whatever the box's
  // size; top and bottom faces sample texture point `capUv` (a plain part of the texture).
  void box(const engine::Vec3& min, const engine::Vec3& max, const engine::Vec2& uvTile = {1e6f, 1e6f},
           const engine::Vec2& capUv = {0.02f, 0.02f});
  // A flat convex polygon facing `normal`, its texture point `uv` throughout.
  void face(const std::vector<engine::Vec3>& corners, const engine::Vec3& normal,
            const engine::Vec2& uv = {0.02f, 0.02f});
  // A copy of `mesh` at `placement` (rotation and positive, maybe uneven, scale).
  void add(const engine::Mesh& mesh, const engine::Mat4& placement);
  // The profile (x, y points, left to right for an upward face) swept from z0 to z1 in
  // `segments` slices, like engine::Extrusion, but with the texture repeating every `uvTile`
  // units across and along, so wide ground keeps its grain.
  void ribbon(const std::vector<engine::Vec2>& profile, float z0, float z1, int segments,
              const engine::Vec2& uvTile);
  // A placement: translate, turn by Euler angles (degrees), scale.
  static engine::Mat4 at(const engine::Vec3& position, const engine::Vec3& eulerDegrees = engine::Vec3(0.0f),
                         const engine::Vec3& scale = engine::Vec3(1.0f));

  bool empty() const { return indices_.empty(); }
  // The mesh so far; the kit is emptied.
  std::shared_ptr<engine::Mesh> build();

 private:
  // Adds a triangle facing the way its corners' normals point.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  std::uint32_t vertex(const engine::Vec3& p, const engine::Vec3& n, const engine::Vec2& uv);

  std::vector<engine::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace content
