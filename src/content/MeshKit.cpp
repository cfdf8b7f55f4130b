/*
 * Collects shapes in one vertex list and one index list, which `build` turns into a mesh. Boxes,
 * faces and ribbons give their vertices normals first, then pass corners to `triangle`, which
 * works out the winding from those normals, so the shapes needn't care about corner order. `add`
 * copies a finished mesh and keeps its winding.
 */
#include "content/MeshKit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace content {

using engine::Vec2;
using engine::Vec3;

std::uint32_t MeshKit::vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
  vertices_.push_back(engine::Vertex{p, n, uv});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// Compares the side the corners face with the sum of their normals and swaps two corners if they
// disagree. With a (0,0,0), b (1,0,0), c (0,0,1) and normals up, the cross product is (0,-1,0) and
// the dot product -3, so a, c, b is stored.
void MeshKit::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vec3& pa = vertices_[a].position;
  const Vec3 facing = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
  const float side = glm::dot(facing, vertices_[a].normal + vertices_[b].normal + vertices_[c].normal);
  // Drops triangles without area, such as those of a box with no depth, as they face no side.
  if (std::abs(side) < 1e-12f) return;
  if (side > 0) {
    indices_.insert(indices_.end(), {a, b, c});
  } else {
    indices_.insert(indices_.end(), {a, c, b});
  }
}

void MeshKit::box(const Vec3& min, const Vec3& max, const Vec2& uvTile, const Vec2& capUv) {
  const Vec3 size = max - min;
  for (int axis = 0; axis < 3; ++axis) {
    for (const int sign : {-1, 1}) {
      Vec3 n(0.0f);
      n[axis] = static_cast<float>(sign);
      const int ua = axis == 1 ? 0 : (axis == 0 ? 2 : 0);  // across the face
      const int va = axis == 1 ? 2 : 1;                     // up the face
      Vec3 corner = min;
      if (sign > 0) corner[axis] = max[axis];
      Vec3 du(0.0f), dv(0.0f);
      du[ua] = size[ua];
      dv[va] = size[va];
      // A wall 12 wide with a tile of 3 runs from 0 to 4, so the texture repeats four times.
      Vec2 uvMax(size[ua] / uvTile.x, size[va] / uvTile.y);
      Vec2 uvMin(0.0f);
      if (axis == 1) uvMin = uvMax = capUv;
      // Each face has its own four vertices, because corners shared between faces couldn't keep a
      // flat normal for each.
      const auto i0 = vertex(corner, n, uvMin);
      const auto i1 = vertex(corner + du, n, {uvMax.x, uvMin.y});
      const auto i2 = vertex(corner + du + dv, n, uvMax);
      const auto i3 = vertex(corner + dv, n, {uvMin.x, uvMax.y});
      triangle(i0, i1, i2);
      triangle(i0, i2, i3);
    }
  }
}

void MeshKit::face(const std::vector<Vec3>& corners, const Vec3& normal, const Vec2& uv) {
  if (corners.size() < 3) return;
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (const Vec3& c : corners) vertex(c, normal, uv);
  // A fan from the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4. This is why the polygon
  // must be convex.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) triangle(first, first + i, first + i + 1);
}

void MeshKit::add(const engine::Mesh& mesh, const engine::Mat4& placement) {
  // The inverse transpose keeps normals at right angles to surfaces under uneven scale. No axis
  // may be scaled to zero, as the matrix then has no inverse.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const engine::Vertex& v : mesh.vertices())
    vertices_.push_back(engine::Vertex{Vec3(placement * engine::Vec4(v.position, 1.0f)),
                                       glm::normalize(normals * v.normal), v.uv});
  // Indices move past the vertices already held: with 24 present, index 0 becomes 24.
  for (const std::uint32_t i : mesh.indices()) indices_.push_back(base + i);
}

void MeshKit::ribbon(const std::vector<Vec2>& profile, float z0, float z1, int segments, const Vec2& uvTile) {
  float along = 0.0f;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vec2 p = profile[i], q = profile[i + 1];
    const Vec2 dir = q - p;
    const float edgeLength = glm::length(dir);
    // A repeated profile point has no direction, and its normal would divide by zero.
    if (edgeLength <= 0.0f) continue;
    // The direction turned a quarter left: an edge running right, (1,0), faces up, (0,1).
    const Vec3 n = Vec3(-dir.y, dir.x, 0.0f) / edgeLength;
    const float u0 = along / uvTile.x;
    along += edgeLength;
    const float u1 = along / uvTile.x;
    for (int s = 0; s <= segments; ++s) {
      // Needs at least one segment, or this divides by zero.
      const float z = z0 + (z1 - z0) * static_cast<float>(s) / static_cast<float>(segments);
      // Uses z itself, not the distance from `z0`, so ribbons that meet end to end continue the
      // same grain.
      const auto ip = vertex(Vec3(p, z), n, {u0, z / uvTile.y});
      vertex(Vec3(q, z), n, {u1, z / uvTile.y});
      if (s > 0) {
        // Each slice adds a left and a right vertex, so `ip - 2` and `ip - 1` are the previous
        // slice's pair.
        triangle(ip - 2, ip - 1, ip + 1);
        triangle(ip - 2, ip + 1, ip);
      }
    }
  }
}

engine::Mat4 MeshKit::at(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  // Applied to a point from right to left: scaled first, then turned, then moved.
  engine::Mat4 m = glm::translate(engine::Mat4(1.0f), position);
  m = m * glm::mat4_cast(engine::quatFromEuler(eulerDegrees));
  return glm::scale(m, scale);
}

std::shared_ptr<engine::Mesh> MeshKit::build() {
  auto mesh = std::make_shared<engine::Mesh>(std::move(vertices_), std::move(indices_));
  // A moved-from vector's contents are unspecified, so clearing makes sure the kit starts empty
  // again.
  vertices_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace content
