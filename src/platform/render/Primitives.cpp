/*
 * Builds simple meshes by walking a grid or outline, adding vertices and joining each to those
 * already added. The shapes share Builder, which picks each triangle's winding from its vertex
 * normals, so a shape has to get its normals right but not its corner direction. Neighbour indices
 * are found by arithmetic on the latest index, so the order in which vertices are added matters.
 */
#include "platform/render/Primitives.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles, ordering each triangle's corners so that it faces the way
// its vertex normals point and dropping the degenerate ones (sphere poles).
class Builder {
 public:
  // Returns the new vertex's index; indices run consecutively, which the shapes rely on to reach
  // earlier vertices.
  std::uint32_t add(const Vec3& p, const Vec3& n, const Vec2& uv) {
    vertices_.push_back(Vertex{p, n, uv});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = vertices_[a].position;
    // The cross product's length is twice the triangle's area, so collapsed corners give zero and
    // the test below drops them.
    const Vec3 facing = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    const Vec3 normal = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    const float side = glm::dot(facing, normal);
    if (std::abs(side) < 1e-12f) return;
    if (side > 0) {
      indices_.insert(indices_.end(), {a, b, c});
    } else {
      // Swapping two corners reverses the winding and so turns the triangle to the side its
      // normals point to.
      indices_.insert(indices_.end(), {a, c, b});
    }
  }
  // Corners must go round the outline in order, either way; the split runs from a to c.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // Moves the arrays out, so a Builder makes one mesh and is then spent.
  std::shared_ptr<Mesh> finish() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace

std::shared_ptr<Mesh> Primitives::box(const Vec3& size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0f, 1.0f}) {
      Vec3 n(0.0f);
      n[axis] = sign;
      Vec3 u(0.0f), v(0.0f);
      // The two other axes span the face: for axis 1 (y), u runs along z and v along x.
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      // With size (2, 4, 6), axis 1 and sign -1 this is (0, -2, 0), the centre of the bottom face.
      // Faces share no vertices, so edges stay sharp.
      const Vec3 c = n * h;
      const Vec3 du = u * h, dv = v * h;
      const auto i0 = b.add(c - du - dv, n, {0, 0});
      const auto i1 = b.add(c + du - dv, n, {1, 0});
      const auto i2 = b.add(c + du + dv, n, {1, 1});
      const auto i3 = b.add(c - du + dv, n, {0, 1});
      b.quad(i0, i1, i2, i3);
    }
  }
  return b.finish();
}

std::shared_ptr<Mesh> Primitives::cylinder(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // One column more than there are segments: the last repeats the first position with u = 1, so
  // the texture does not run backwards across the seam.
  for (int s = 0; s <= segments; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(segments);
    const float a = t * 2.0f * kPi;
    const Vec3 n(std::cos(a), 0.0f, std::sin(a));
    const auto bottom = b.add(n * radius + Vec3(0, -h, 0), n, {t, 0});
    b.add(n * radius + Vec3(0, h, 0), n, {t, 1});
    // Columns add bottom then top, so bottom - 2 and bottom - 1 are the previous column's pair.
    if (s > 0) b.quad(bottom - 2, bottom, bottom + 1, bottom - 1);
  }
  for (const float sign : {-1.0f, 1.0f}) {
    // The caps have their own rim vertices, because their normals point along y while the side's
    // point outwards.
    const Vec3 n(0, sign, 0);
    const auto centre = b.add(Vec3(0, sign * h, 0), n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
      const Vec2 rim(std::cos(a), std::sin(a));
      const auto i = b.add(Vec3(rim.x * radius, sign * h, rim.y * radius), n, rim * 0.5f + 0.5f);
      if (s > 0) b.triangle(centre, i - 1, i);
    }
  }
  return b.finish();
}

std::shared_ptr<Mesh> Primitives::sphere(float radius, int rings, int segments) {
  Builder b;
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  // Vertices per ring, the seam's repeat included: i - row is the same column one ring up.
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float theta = v * kPi;
    // Exact poles, so their collapsed triangles are recognised and dropped.
    const float ringRadius = (r == 0 || r == rings) ? 0.0f : std::sin(theta);
    const float height = r == 0 ? 1.0f : r == rings ? -1.0f : std::cos(theta);
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float phi = u * 2.0f * kPi;
      const Vec3 n(ringRadius * std::cos(phi), height, ringRadius * std::sin(phi));
      const auto i = b.add(n * radius, n, {u, 1.0f - v});
      // Next to a pole two corners coincide, so one of the quad's two triangles is dropped and the
      // other kept.
      if (r > 0 && s > 0) b.quad(i - row - 1, i - row, i, i - 1);
    }
  }
  return b.finish();
}

std::shared_ptr<Mesh> Primitives::plane(float width, float length, int cellsX, int cellsZ) {
  Builder b;
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  const auto row = static_cast<std::uint32_t>(cellsX + 1);
  for (int z = 0; z <= cellsZ; ++z) {
    const float v = static_cast<float>(z) / static_cast<float>(cellsZ);
    for (int x = 0; x <= cellsX; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(cellsX);
      const auto i = b.add(Vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * length), kUp, {u, v});
      // The first row and column have no earlier neighbours; each later vertex closes the cell
      // behind it.
      if (x > 0 && z > 0) b.quad(i - row - 1, i - row, i, i - 1);
    }
  }
  return b.finish();
}

std::shared_ptr<Mesh> Primitives::extrude(const Extrusion& e) {
  Builder b;
  const std::size_t points = e.profile.size();
  // Four points make four edges when closed and three when open; the zero check keeps the unsigned
  // subtraction from wrapping.
  const std::size_t edges = e.closed ? points : (points > 0 ? points - 1 : 0);
  if (edges == 0) return b.finish();
  float perimeter = 0.0f;
  // Summed beforehand, since u is each edge's share of the whole: lengths 1 and 3 get 0 to 0.25
  // and 0.25 to 1.
  for (std::size_t i = 0; i < edges; ++i) perimeter += glm::length(e.profile[(i + 1) % points] - e.profile[i]);
  const int segments = std::max(e.segments, 1);
  float along = 0.0f;
  // Flat shading across the profile: each edge gets its own strip of vertices.
  for (std::size_t i = 0; i < edges; ++i) {
    const Vec2 p = e.profile[i];
    const Vec2 q = e.profile[(i + 1) % points];
    const Vec2 dir = q - p;
    const float edgeLength = glm::length(dir);
    // Repeated points have no direction, and the normal below would divide by zero.
    if (edgeLength <= 0.0f) continue;
    // A quarter turn to the left: an edge along +x gives a normal along +y.
    const Vec3 n = Vec3(-dir.y, dir.x, 0.0f) / edgeLength;
    const float u0 = perimeter > 0 ? along / perimeter : 0.0f;
    along += edgeLength;
    const float u1 = perimeter > 0 ? along / perimeter : 1.0f;
    for (int s = 0; s <= segments; ++s) {
      const float z = e.length * static_cast<float>(s) / static_cast<float>(segments);
      const auto ip = b.add(Vec3(p, z), n, {u0, z * e.vPerUnit});
      b.add(Vec3(q, z), n, {u1, z * e.vPerUnit});
      // Each slice adds p's vertex then q's, so ip - 2 and ip - 1 are the previous slice's pair.
      if (s > 0) b.quad(ip - 2, ip - 1, ip + 1, ip);
    }
  }
  return b.finish();
}

}  // namespace engine
