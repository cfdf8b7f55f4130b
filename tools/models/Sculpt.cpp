/*
 * Builds triangle meshes out of rounded solids, gathering vertices and indices in one pair of
 * buffers until finish() hands them over. Two generators do most of the shaping: lathe() turns a
 * profile about an axis, and roundedSlab() gives a side outline width along x with rounded rims.
 * Both feed vertex() and quad(), and triangle() settles the winding from the corner normals, so
 * those must be right first. A rod is a lathe; a box is a slab built in a sculpt of its own and,
 * like an ellipsoid, copied in through add(), which keeps the winding it is given.
 */
#include "models/Sculpt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"
#include "platform/tween/TwoBoneIk.h"

namespace models {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// A vector too short to have a direction gives zero, not NaN, so coincident points do not spoil
// the sums built on them.
Vec2 safeNormalize(const Vec2& v) {
  const float len = glm::length(v);
  return len > 1e-9f ? v / len : Vec2(0.0f);
}

}  // namespace

// Matrices apply right to left: scale, then turn, then move, so an uneven scale stretches the
// shape along its own axes.
engine::Mat4 placed(const Vec3& at, const Vec3& eulerDegrees, const Vec3& scale) {
  return glm::translate(engine::Mat4(1.0f), at) * glm::mat4_cast(engine::quatFromEuler(eulerDegrees)) *
         glm::scale(engine::Mat4(1.0f), scale);
}

// Nothing is scaled, so a height in the shape's own space stays a true length; rod() counts on
// that.
engine::Mat4 alongY(const Vec3& from, const Vec3& to) {
  return glm::translate(engine::Mat4(1.0f), from) * glm::mat4_cast(engine::TwoBoneIk::fromTo(engine::kUp, to - from));
}

// The index counts from the last finish(). A normal too short to normalise becomes up.
std::uint32_t Sculpt::vertex(const Vec3& p, const Vec3& n) {
  const float len = glm::length(n);
  vertices_.push_back(engine::Vertex{p, len > 1e-9f ? n / len : engine::kUp, Vec2(0.0f)});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void Sculpt::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vec3& pa = vertices_[a].position;
  const Vec3 facing = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
  // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is +z; if all three normals are -z,
  // side is -3 and the triangle is stored as a, c, b.
  const float side = glm::dot(facing, vertices_[a].normal + vertices_[b].normal + vertices_[c].normal);
  // Dropping triangles without area lets callers pass quads that collapse at a pole. Normals lying
  // edge-on tell neither side, so those triangles go too.
  if (glm::length(facing) < 1e-10f || std::abs(side) < 1e-12f) return;
  if (side > 0) indices_.insert(indices_.end(), {a, b, c});
  else indices_.insert(indices_.end(), {a, c, b});
}

// The corners must run in order round the quad, which is split along a-c; each half is turned or
// dropped by itself.
void Sculpt::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void Sculpt::add(const engine::Mesh& mesh, const engine::Mat4& placement) {
  // The inverse transpose keeps normals square to the surface under uneven scale. It needs an
  // invertible placement, so no scale may be zero.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  // Taken before copying, since the incoming indices start at zero and must be shifted past the
  // vertices already here.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const engine::Vertex& v : mesh.vertices())
    vertices_.push_back(engine::Vertex{Vec3(placement * engine::Vec4(v.position, 1.0f)),
                                       glm::normalize(normals * v.normal), v.uv});
  const auto& in = mesh.indices();
  // These triangles bypass triangle(), so the inside-out winding a mirroring placement causes is
  // undone by swapping two corners.
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    indices_.push_back(base + in[t]);
    indices_.push_back(base + in[mirrored ? t + 2 : t + 1]);
    indices_.push_back(base + in[mirrored ? t + 1 : t + 2]);
  }
}

void Sculpt::lathe(const std::vector<Vec2>& profile, int segments, const engine::Mat4& placement, float fromDegrees,
                   float toDegrees) {
  const std::size_t n = profile.size();
  // A full turn reuses its first column as its last, while a partial one needs another for its far
  // edge: 12 segments from 30 to 150 degrees take 13 columns.
  const bool full = toDegrees - fromDegrees >= 359.9f;
  const int columns = full ? segments : segments + 1;
  const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(placement)));
  // Per profile point, the normal in (radius, height): one-sided where a point repeats.
  std::vector<std::vector<std::uint32_t>> grid(n);
  for (std::size_t i = 0; i < n; ++i) {
    const bool sharpBefore = i > 0 && glm::length(profile[i] - profile[i - 1]) < 1e-7f;
    const bool sharpAfter = i + 1 < n && glm::length(profile[i + 1] - profile[i]) < 1e-7f;
    const Vec2 prev = (i == 0 || sharpBefore) ? profile[i] : profile[i - 1];
    const Vec2 next = (i + 1 == n || sharpAfter) ? profile[i] : profile[i + 1];
    Vec2 t = safeNormalize(next - prev);
    // Of two coincident points, the first takes the slope of the segment before and the second
    // that of the segment after, so the shading breaks between them.
    if (sharpAfter && i > 0) t = safeNormalize(profile[i] - profile[i - 1]);
    if (sharpBefore && i + 1 < n) t = safeNormalize(profile[i + 1] - profile[i]);
    const Vec2 nrm(t.y, -t.x);  // outward for a profile climbing at positive radius
    for (int s = 0; s < columns; ++s) {
      const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(s) / static_cast<float>(segments)) *
                      kDegrees;
      const float c = std::cos(a), sn = std::sin(a);
      const Vec3 p(profile[i].x * c, profile[i].y, profile[i].x * sn);
      const Vec3 normal(nrm.x * c, nrm.y, nrm.x * sn);
      grid[i].push_back(vertex(Vec3(placement * engine::Vec4(p, 1.0f)), turnNormal * normal));
    }
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (glm::length(profile[i + 1] - profile[i]) < 1e-7f) continue;
    for (int s = 0; s < segments; ++s) {
      // The modulo closes a full turn; on a partial one s + 1 stays below columns.
      const auto k = static_cast<std::size_t>(s), k1 = static_cast<std::size_t>((s + 1) % columns);
      quad(grid[i][k], grid[i][k1], grid[i + 1][k1], grid[i + 1][k]);
    }
  }
}

void Sculpt::roundedSlab(const std::vector<content::ProfilePoint>& profile, float bevel, int rings) {
  std::vector<content::ProfilePoint> points = profile;
  float area = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % points.size()];
    area += a.z * b.y - a.y * b.z;
  }
  // A negative sum means clockwise in z-y. Reversing it lets callers list the profile either way
  // round.
  if (area < 0.0f) std::reverse(points.begin(), points.end());
  const std::size_t n = points.size();
  std::vector<Vec2> flat;
  for (const auto& p : points) flat.emplace_back(p.z, p.y);
  // Each corner's outward mitre in z-y (counter-clockwise: an edge's outside is to its right).
  std::vector<Vec2> mitre(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 e0 = flat[i] - flat[(i + n - 1) % n], e1 = flat[(i + 1) % n] - flat[i];
    const Vec2 n0 = safeNormalize(Vec2(e0.y, -e0.x)), n1 = safeNormalize(Vec2(e1.y, -e1.x));
    Vec2 m = n0 + n1;
    const float d = 1.0f + glm::dot(n0, n1);
    // Dividing by d makes one mitre move both edges out by one: at a right angle, (1,0) + (0,1)
    // over 1 gives (1,1). The length would grow without bound as d nears 0, so sharp corners are
    // held at 2.2.
    m = d > 0.2f ? m / d : safeNormalize(m) * 2.2f;
    mitre[i] = m;
  }
  // One triangulation serves both caps, because each ring keeps the outline's corner order.
  const auto tris = content::ModelKit::triangulate(flat);
  std::uint32_t outer[2] = {};  // each side's outermost ring, where the band round the middle starts
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    std::vector<std::vector<std::uint32_t>> ring(static_cast<std::size_t>(rings) + 1);
    for (int k = 0; k <= rings; ++k) {
      const float phi = 90.0f * kDegrees * static_cast<float>(k) / static_cast<float>(rings);
      for (std::size_t i = 0; i < n; ++i) {
        // Rounding takes at most 70% of the half width, so a middle band remains: a half width of
        // 0.05 cuts a bevel of 0.07 to 0.035.
        const float b = std::min(bevel, 0.7f * points[i].halfWidth);
        // The rings follow a quarter circle. At phi 0 the ring is the full outline, b short of the
        // side; at 90 degrees it is inset by b and lies at the full half width.
        const Vec2 at = flat[i] - mitre[i] * (b * (1.0f - std::cos(phi)));
        const float x = sign * (points[i].halfWidth - b + b * std::sin(phi));
        const Vec2 m = safeNormalize(mitre[i]);
        const Vec3 normal(sign * std::sin(phi), m.y * std::cos(phi), m.x * std::cos(phi));
        ring[static_cast<std::size_t>(k)].push_back(vertex(Vec3(x, at.y, at.x), normal));
      }
    }
    // Ring 0 is pushed without a gap, so its corner i is at outer[side] + i, which the last loop
    // relies on.
    outer[side] = ring[0][0];
    for (int k = 0; k < rings; ++k)
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const auto& r0 = ring[static_cast<std::size_t>(k)];
        const auto& r1 = ring[static_cast<std::size_t>(k) + 1];
        quad(r0[i], r0[j], r1[j], r1[i]);
      }
    // The flat side: the innermost ring again, facing straight out.
    std::vector<std::uint32_t> cap;
    for (std::size_t i = 0; i < n; ++i)
      cap.push_back(vertex(vertices_[ring.back()[i]].position, Vec3(sign, 0.0f, 0.0f)));
    for (const auto& t : tris) triangle(cap[t[0]], cap[t[1]], cap[t[2]]);
  }
  // The band reuses the ring 0 vertices of both sides, so no crease shows where the rounding
  // starts.
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<std::uint32_t>(i), b = static_cast<std::uint32_t>((i + 1) % n);
    quad(outer[0] + a, outer[0] + b, outer[1] + b, outer[1] + a);
  }
}

void Sculpt::roundedBox(const Vec3& centre, const Vec3& size, float bevel, const Vec3& eulerDegrees, int rings) {
  // Staying under half the height and depth keeps the cut corners from meeting; the slab limits
  // the bevel along x itself.
  const float hz = size.z * 0.5f, hy = size.y * 0.5f, b = std::min({bevel, hz * 0.9f, hy * 0.9f});
  // The side profile's corners cut and rounded by the slab's own rounding of its edges along x.
  Sculpt part;
  part.roundedSlab({{-hz + b, -hy, size.x * 0.5f}, {hz - b, -hy, size.x * 0.5f}, {hz, -hy + b, size.x * 0.5f},
                    {hz, hy - b, size.x * 0.5f}, {hz - b, hy, size.x * 0.5f}, {-hz + b, hy, size.x * 0.5f},
                    {-hz, hy - b, size.x * 0.5f}, {-hz, -hy + b, size.x * 0.5f}},
                   b, rings);
  // The part is built about the origin, so the turn is about the box's centre.
  add(*part.finish(), placed(centre, eulerDegrees));
}

void Sculpt::rod(const Vec3& a, const Vec3& b, float radius, float endRadius, int segments) {
  const float len = glm::length(b - a);
  const float r1 = endRadius < 0.0f ? radius : endRadius;
  // Doubled rim points keep the caps flat against the round side, and the points at radius 0 close
  // them.
  lathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius, 0.0f}, {r1, len}, {r1, len}, {0.0f, len}}, segments, alongY(a, b));
}

void Sculpt::ellipsoid(const Vec3& centre, const Vec3& radii, int rings, int segments) {
  add(*engine::Primitives::sphere(1.0f, rings, segments), placed(centre, Vec3(0.0f), radii));
}

std::shared_ptr<engine::Mesh> Sculpt::finish(const Vec3& origin) {
  for (engine::Vertex& v : vertices_) v.position -= origin;
  auto mesh = std::make_shared<engine::Mesh>(std::move(vertices_), std::move(indices_));
  // A moved-from vector's contents are unspecified, so both are cleared before the sculpt is used
  // again.
  vertices_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace models
