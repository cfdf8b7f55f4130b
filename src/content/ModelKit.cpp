/*
 * Turns side profiles into flat-shaded meshes and hangs drawn parts on a transform tree. slab()
 * puts the outline in counter-clockwise order, has triangulate() cut it up for the two sides and
 * closes the rim edge by edge, while FlatMesh settles winding and normals. The part builders
 * narrow down to one path: rod() and block() work out a pose and scale for a unit mesh, part()
 * adds the renderer and scale, and node() creates the object and poses it.
 */
#include "content/ModelKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/Look.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/tween/TwoBoneIk.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

float cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The
// corners (0,0), (2,0), (2,1), (0,1) give 0.5 * (0 + 2 + 2 + 0) = 2.
float signedArea(const std::vector<Vec2>& p) {
  float area = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) area += cross2(p[i], p[(i + 1) % p.size()]);
  return 0.5f * area;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a corner that merely
// touches a candidate ear already blocks it.
bool inside(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f && cross2(a - c, p - c) >= 0.0f;
}

}  // namespace

// Ear clipping; profiles are a dozen corners.
std::vector<std::array<std::size_t, 3>> ModelKit::triangulate(const std::vector<Vec2>& p) {
  // Corners not yet cut off, in outline order. They are indices into `p`, so the triangles keep
  // naming the caller's corners however many have been removed.
  std::vector<std::size_t> left(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) left[i] = i;
  std::vector<std::array<std::size_t, 3>> triangles;
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
      const std::size_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      if (cross2(p[b] - p[a], p[c] - p[b]) <= 0.0f) continue;  // a reflex corner is no ear
      bool empty = true;
      for (std::size_t k : left)
        if (k != a && k != b && k != c && inside(p[k], p[a], p[b], p[c])) empty = false;
      if (!empty) continue;
      triangles.push_back({a, b, c});
      // Cutting off b joins a straight to c. The flag then ends this pass, so the shifted
      // positions are never walked with a stale `i`.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not simple after all: fan out what is left
  }
  // Normally three corners remain and this adds the last triangle, so n corners give n - 2
  // triangles. With fewer than three it adds nothing.
  for (std::size_t i = 1; i + 1 < left.size(); ++i) triangles.push_back({left[0], left[i], left[i + 1]});
  return triangles;
}

namespace {

// Flat-shaded triangles, each turned to face away from the solid (along `outward`).
class FlatMesh {
 public:
  void triangle(const Vec3& a, Vec3 b, Vec3 c, const Vec3& outward) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The length is twice the triangle's area. Slivers are dropped before the division below;
    // slab() produces them where a corner's half width is 0 and its two sides meet.
    if (len < 1e-9f) return;
    if (glm::dot(n, outward) < 0.0f) {
      std::swap(b, c);
      n = -n;
    }
    n /= len;
    // Each triangle gets three vertices of its own. Sharing them with a neighbour would leave one
    // normal for two faces and lose the flat shading.
    for (const Vec3& v : {a, b, c}) {
      indices_.push_back(static_cast<std::uint32_t>(vertices_.size()));
      vertices_.push_back(engine::Vertex{v, n, Vec2(0.0f)});
    }
  }
  // Moves the buffers out, so call it once, after the last triangle.
  std::shared_ptr<engine::Mesh> finish() {
    return std::make_shared<engine::Mesh>(std::move(vertices_), std::move(indices_));
  }

 private:
  std::vector<engine::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace

// Takes one byte per channel, red highest: 0xFF8000 becomes 255, 128, 0. Bits above the lowest 24
// are ignored.
engine::Vec4 ModelKit::colour(std::uint32_t rgb) {
  return Look::rgb(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                   static_cast<int>(rgb & 0xFFu));
}

std::shared_ptr<engine::Mesh> ModelKit::slab(const std::vector<ProfilePoint>& profile) {
  std::vector<Vec2> flat;
  std::vector<ProfilePoint> points = profile;
  for (const ProfilePoint& p : points) flat.emplace_back(p.z, p.y);
  // Both triangulate() and the outward direction of the rim rely on counter-clockwise order. The
  // two lists are reversed together because triangle indices found in `flat` are used to look up
  // `points`.
  if (signedArea(flat) < 0.0f) {
    std::reverse(points.begin(), points.end());
    std::reverse(flat.begin(), flat.end());
  }
  const auto side = [&](std::size_t i, float sign) { return Vec3(sign * points[i].halfWidth, points[i].y, points[i].z); };

  FlatMesh mesh;
  for (const auto& t : triangulate(flat))
    for (const float sign : {-1.0f, 1.0f})
      mesh.triangle(side(t[0], sign), side(t[1], sign), side(t[2], sign), Vec3(sign, 0.0f, 0.0f));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t j = (i + 1) % points.size();
    // Counter-clockwise in z-y, the outside of an edge is to its right.
    const Vec2 edge = flat[j] - flat[i];
    // An edge (dz, dy) has (dy, -dz) on its right, written here as y = -dz and z = dy. A bottom
    // edge running along +z, (1, 0), gives (0, -1, 0): straight down.
    const Vec3 outward(0.0f, -edge.x, edge.y);
    mesh.triangle(side(i, -1.0f), side(i, 1.0f), side(j, 1.0f), outward);
    mesh.triangle(side(i, -1.0f), side(j, 1.0f), side(j, -1.0f), outward);
  }
  return mesh.finish();
}

std::vector<ProfilePoint> ModelKit::arc(float z, float y, float inner, float outer, float fromDegrees,
                                        float toDegrees, float halfWidth, int steps) {
  // Out along the outer edge and back along the inner one, so the outline closes without crossing
  // itself. That makes 2 * (steps + 1) corners, 14 for the default 6; `steps` divides the angle
  // and must be at least 1.
  std::vector<ProfilePoint> points;
  const auto at = [&](float radius, int i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)) *
                    std::numbers::pi_v<float> / 180.0f;
    return ProfilePoint{z + radius * std::cos(a), y + radius * std::sin(a), halfWidth};
  };
  for (int i = 0; i <= steps; ++i) points.push_back(at(outer, i));
  for (int i = steps; i >= 0; --i) points.push_back(at(inner, i));
  return points;
}

std::shared_ptr<engine::Mesh> ModelKit::rodMesh() {
  return Look::mesh("Kit/Rod", [] { return engine::Primitives::cylinder(1.0f, 1.0f, 10); });
}

std::shared_ptr<engine::Mesh> ModelKit::wheelMesh() {
  return Look::mesh("Kit/Wheel", [] { return engine::Primitives::cylinder(1.0f, 1.0f, 20); });
}

std::shared_ptr<engine::Mesh> ModelKit::boxMesh() {
  return Look::mesh("Kit/Box", [] { return engine::Primitives::box(Vec3(1.0f)); });
}

std::shared_ptr<engine::Mesh> ModelKit::ballMesh() {
  return Look::mesh("Kit/Ball", [] { return engine::Primitives::sphere(1.0f, 8, 14); });
}

engine::GameObject& ModelKit::node(engine::World& world, engine::Transform& parent, std::string name,
                                   const Vec3& at, const engine::Quat& rotation) {
  engine::GameObject& object = world.createObject(std::move(name), &parent);
  // The pose is set after parenting and in model space, so a part under a shifted node still lands
  // at `at` without the caller subtracting the parent's offset.
  object.transform().setPosition(at);
  object.transform().setRotation(rotation);
  return object;
}

engine::GameObject& ModelKit::part(engine::World& world, engine::Transform& parent, std::string name,
                                   std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                   const Vec3& at, const engine::Quat& rotation, const Vec3& scale) {
  engine::GameObject& object = node(world, parent, std::move(name), at, rotation);
  object.transform().setLocalScale(scale);
  object.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

engine::GameObject& ModelKit::rod(engine::World& world, engine::Transform& parent, std::string name, const Vec3& a,
                                  const Vec3& b, float radius, std::shared_ptr<engine::Material> material) {
  // The cylinder is centred halfway, turned from up onto the line and stretched to its length.
  // From (0,0,0) to (0,0,2) with radius 0.1 it sits at (0,0,1) with scale (0.1, 2, 0.1).
  const Vec3 along = b - a;
  return part(world, parent, std::move(name), rodMesh(), std::move(material), (a + b) * 0.5f,
              engine::TwoBoneIk::fromTo(engine::kUp, along), Vec3(radius, glm::length(along), radius));
}

engine::GameObject& ModelKit::block(engine::World& world, engine::Transform& parent, std::string name,
                                    const Vec3& centre, const Vec3& size, std::shared_ptr<engine::Material> material,
                                    const Vec3& eulerDegrees) {
  return part(world, parent, std::move(name), boxMesh(), std::move(material), centre,
              engine::quatFromEuler(eulerDegrees), size);
}

}  // namespace content
