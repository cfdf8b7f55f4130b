#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/ModelKit.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace models {

// A mesh under construction in a part's own space, built from rounded shapes. Smooth where the
// shape is round, so a few hundred triangles read as a curved tank or tyre. Every triangle is
// turned to face the way its corners' normals point.
class Sculpt {
 public:
  std::uint32_t vertex(const engine::Vec3& p, const engine::Vec3& n);
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

  // A copy of `mesh` placed by `placement` (any scale, mirrors included).
  void add(const engine::Mesh& mesh, const engine::Mat4& placement);
  // A surface of revolution about the placement's y axis: each profile point is (radius,
  // height), listed from bottom to top; `segments` around. A repeated point makes a sharp
  // edge; a radius of 0 closes the end.
  void lathe(const std::vector<engine::Vec2>& profile, int segments, const engine::Mat4& placement = engine::Mat4(1.0f),
             float fromDegrees = 0.0f, float toDegrees = 360.0f);
  // A side-profile solid like ModelKit::slab, its side edges rounded over `bevel` (or less
  // where it is thinner) in `rings` steps: tanks, fairings and tails without hard edges.
  void roundedSlab(const std::vector<content::ProfilePoint>& profile, float bevel, int rings = 3);
  // A box of `size` centred at `centre`, turned by Euler degrees, with its edges rounded over
  // `bevel` (a rounded slab seen from the side).
  void roundedBox(const engine::Vec3& centre, const engine::Vec3& size, float bevel,
                  const engine::Vec3& eulerDegrees = engine::Vec3(0.0f), int rings = 2);
  // A rod of `radius` (and `endRadius` at `b`, tapering) from `a` to `b`, capped.
  void rod(const engine::Vec3& a, const engine::Vec3& b, float radius, float endRadius = -1.0f, int segments = 10);
  // An ellipsoid of semi-axes `radii` at `centre`.
  void ellipsoid(const engine::Vec3& centre, const engine::Vec3& radii, int rings = 10, int segments = 16);

  bool empty() const { return indices_.empty(); }
  std::size_t triangles() const { return indices_.size() / 3; }
  // The mesh so far, its positions taken relative to `origin`; the sculpt is emptied.
  std::shared_ptr<engine::Mesh> finish(const engine::Vec3& origin = engine::Vec3(0.0f));

 private:
  std::vector<engine::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// Placement helpers: translate, turn by Euler degrees, scale; and the turn taking +y to `dir`.
engine::Mat4 placed(const engine::Vec3& at, const engine::Vec3& eulerDegrees = engine::Vec3(0.0f),
                    const engine::Vec3& scale = engine::Vec3(1.0f));
engine::Mat4 alongY(const engine::Vec3& from, const engine::Vec3& to);

}  // namespace models
