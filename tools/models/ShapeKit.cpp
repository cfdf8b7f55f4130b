/*
 * Makes turned and flat-faced meshes, and from them the parts of a wheel and a coin. lathe() puts
 * an outline in the order Sculpt expects, doubles its points where creases are wanted and lays the
 * axis along x; the tyre, the rim's dishes and the coin's rim and face all come from it.
 * bevelBox() and bar() are assembled from flat polygons through face(), which gives each polygon
 * its own vertices so the edges stay hard. The tyre and the coin's rim reach radius 1, and
 * neighbouring parts overlap slightly, so their outlines must be changed together.
 */
#include "models/ShapeKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/MeshKit.h"
#include "content/ModelKit.h"
#include "models/Sculpt.h"
#include "platform/render/Mesh.h"

namespace models {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWheelSegments = 12;  // round enough at traffic sizes; every vehicle draws four
// How far the coin's rim, its face and its star reach from the disc's middle plane.
constexpr float kCoinRimHalf = 0.11f, kCoinFaceHalf = 0.065f, kCoinStarHalf = 0.095f;

// A flat convex polygon, corners in order round it.
void face(Sculpt& shape, const std::vector<Vec3>& corners, const Vec3& normal) {
  std::vector<std::uint32_t> at;
  for (const Vec3& c : corners) at.push_back(shape.vertex(c, normal));
  // A fan from the first corner: four corners give (0,1,2) and (0,2,3), and fewer than three give
  // nothing. The corners may run either way round, since triangle() turns each one to the normal.
  for (std::size_t i = 1; i + 1 < at.size(); ++i) shape.triangle(at[0], at[i], at[i + 1]);
}

// Twice the signed area of the outline (along, radius) closed along the axis.
float outlineWinding(const std::vector<LathePoint>& outline) {
  std::vector<Vec2> ring;
  for (const LathePoint& p : outline) ring.emplace_back(p.along, p.radius);
  // These two axis points close the ring for measuring only; no surface is made there. The outline
  // must not be empty, as front() and back() need a point.
  ring.emplace_back(outline.back().along, 0.0f);
  ring.emplace_back(outline.front().along, 0.0f);
  float area = 0.0f;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vec2& a = ring[i];
    const Vec2& b = ring[(i + 1) % ring.size()];
    area += a.x * b.y - a.y * b.x;
  }
  return area;
}

}  // namespace

std::shared_ptr<engine::Mesh> ShapeKit::lathe(const std::vector<LathePoint>& outline, int segments, bool creased) {
  // Sculpt turns (radius, height) about its y axis, facing outwards when the outline runs
  // clockwise in (along, radius); its height is our x.
  std::vector<LathePoint> points = outline;
  // The coin's face climbs at -f and comes down at +f, which sums to about -0.2, so it is kept as
  // listed; listed backwards it would be reversed here.
  if (outlineWinding(points) > 0.0f) std::reverse(points.begin(), points.end());
  std::vector<Vec2> profile;
  for (std::size_t i = 0; i < points.size(); ++i) {
    profile.emplace_back(points[i].radius, points[i].along);
    // A doubled point makes Sculpt shade each side by its own slope. The two end points have a
    // single neighbour and need no copy.
    if (creased && i > 0 && i + 1 < points.size()) profile.push_back(profile.back());
  }
  // Each column is where an axis goes: x to -y, y to x, z unchanged. This is a plain quarter turn,
  // so nothing is mirrored.
  engine::Mat4 heightAlongX(0.0f);
  heightAlongX[0] = engine::Vec4(0.0f, -1.0f, 0.0f, 0.0f);
  heightAlongX[1] = engine::Vec4(1.0f, 0.0f, 0.0f, 0.0f);
  heightAlongX[2] = engine::Vec4(0.0f, 0.0f, 1.0f, 0.0f);
  heightAlongX[3] = engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  Sculpt shape;
  shape.lathe(profile, segments, heightAlongX);
  return shape.finish();
}

std::shared_ptr<engine::Mesh> ShapeKit::bevelBox(const Vec3& size, float bevel) {
  const Vec3 h = size * 0.5f;
  // The bevel must stay below half the smallest side, or the inset corners cross over. With a
  // bevel of 0 the strips and corner triangles have no area and Sculpt drops them, leaving a plain
  // box.
  const Vec3 in = h - Vec3(bevel);
  Sculpt shape;
  // The corner of face (axis, sign) nearest to the octant `o` (each component ±1).
  const auto corner = [&](int axis, float sign, const Vec3& o) {
    // For a size of 1 and a bevel of 0.1, the +x face has its corners at x = 0.5 and y, z = ±0.4.
    Vec3 p = in * o;
    p[axis] = sign * h[axis];
    return p;
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (const float s : {-1.0f, 1.0f}) {
      Vec3 n(0.0f);
      n[axis] = s;
      std::vector<Vec3> quad;
      for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        Vec3 o(0.0f);
        o[u] = c.x;
        o[v] = c.y;
        quad.push_back(corner(axis, s, o));
      }
      face(shape, quad, n);
      // The bevel along the edge this face shares with the face (u, t).
      for (const float t : {-1.0f, 1.0f}) {
        // Pairing each axis with only the next one meets every edge once: 3 axes, 2 signs and 2
        // values of t make 12 strips.
        Vec3 o(0.0f);
        o[axis] = s;
        o[u] = t;
        const Vec3 across = glm::normalize(o);
        std::vector<Vec3> strip;
        for (const float w : {-1.0f, 1.0f}) {
          o[v] = w;
          strip.push_back(corner(axis, s, o));
        }
        // Run backwards, so the four corners go round the strip instead of crossing it.
        for (const float w : {1.0f, -1.0f}) {
          o[v] = w;
          strip.push_back(corner(u, t, o));
        }
        face(shape, strip, across);
      }
    }
  }
  for (const float x : {-1.0f, 1.0f})
    for (const float y : {-1.0f, 1.0f})
      for (const float z : {-1.0f, 1.0f}) {
        const Vec3 o(x, y, z);
        // The gap left at each box corner is closed by a triangle through the nearest corners of
        // its three faces.
        face(shape, {corner(0, x, o), corner(1, y, o), corner(2, z, o)}, glm::normalize(o));
      }
  return shape.finish();
}

std::shared_ptr<engine::Mesh> ShapeKit::bar(const std::vector<Vec3>& path, const Vec3& across, float width,
                                            float depth) {
  Sculpt shape;
  // A single point has no direction to sweep along, so the mesh comes back empty.
  if (path.size() < 2) return shape.finish();
  const Vec3 up = glm::normalize(across) * (depth * 0.5f);
  std::vector<std::array<Vec3, 4>> rings;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Inner points take the direction between both neighbours, so a section halves the bend; the
    // clamped indices leave the ends with their one segment.
    const Vec3 ahead = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
    // `across` must not run parallel to the path, or the cross product has no length to normalise.
    // The section is not widened at a bend, so a right-angle corner narrows to about 0.71 of the
    // width.
    const Vec3 side = glm::normalize(glm::cross(across, ahead)) * (width * 0.5f);
    rings.push_back({path[i] - side - up, path[i] + side - up, path[i] + side + up, path[i] - side + up});
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const Vec3 middle = (path[i] + path[i + 1]) * 0.5f;
    for (std::size_t k = 0; k < 4; ++k) {
      const Vec3 &a = rings[i][k], &b = rings[i][(k + 1) % 4], &c = rings[i + 1][(k + 1) % 4], &d = rings[i + 1][k];
      // The normal points from the middle of the path segment to the middle of the face, which is
      // outwards whichever way the section is listed.
      face(shape, {a, b, c, d}, glm::normalize((a + b + c + d) * 0.25f - middle));
    }
  }
  // Each end cap faces away from the neighbouring path point.
  face(shape, {rings.front().begin(), rings.front().end()}, glm::normalize(path.front() - path[1]));
  face(shape, {rings.back().begin(), rings.back().end()}, glm::normalize(path.back() - path[path.size() - 2]));
  return shape.finish();
}

std::vector<Vec3> ShapeKit::arc(const Vec3& centre, float radius, float fromDegrees, float toDegrees, int count) {
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    // Both ends are included: 9 points from 180 to 0 degrees step by 22.5, with the fifth at the
    // top. A count of 1 gives just the start, without dividing by zero.
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    const float a = (fromDegrees + (toDegrees - fromDegrees) * t) * kPi / 180.0f;
    points.push_back(centre + Vec3(std::cos(a), std::sin(a), 0.0f) * radius);
  }
  return points;
}

std::shared_ptr<engine::Mesh> ShapeKit::tyre() {
  // The bore is left open at radius 0.64. At 0.67, where the rim's lip ends at 0.31, the sidewall
  // is also about 0.31 out, so the two meet.
  return lathe({{-0.30f, 0.64f}, {-0.35f, 0.78f}, {-0.25f, 1.0f}, {0.25f, 1.0f}, {0.35f, 0.78f}, {0.30f, 0.64f}},
               kWheelSegments, false);
}

std::shared_ptr<engine::Mesh> ShapeKit::rim() {
  content::MeshKit kit;
  // Hub, a dish sloping out to the lip, on each side.
  for (const float side : {-1.0f, 1.0f})
    kit.add(*lathe({{side * 0.25f, 0.0f}, {side * 0.25f, 0.13f}, {side * 0.18f, 0.50f}, {side * 0.31f, 0.67f}},
                   kWheelSegments, false),
            content::MeshKit::at(Vec3(0.0f)));
  // Five spokes right through, standing on both dishes.
  for (int k = 0; k < 5; ++k) {
    const float a = 72.0f * static_cast<float>(k) * kPi / 180.0f;
    // The x axis, `out` and `round` form a right-handed set, so the placement scales and turns the
    // box without mirroring it.
    const Vec3 out(0.0f, std::cos(a), std::sin(a)), round(0.0f, -std::sin(a), std::cos(a));
    engine::Mat4 place(1.0f);
    place[0] = engine::Vec4(0.49f, 0.0f, 0.0f, 0.0f);
    place[1] = engine::Vec4(out * 0.38f, 0.0f);
    place[2] = engine::Vec4(round * 0.12f, 0.0f);
    place[3] = engine::Vec4(out * 0.34f, 1.0f);
    kit.add(*content::ModelKit::boxMesh(), place);
  }
  return kit.build();
}

std::shared_ptr<engine::Mesh> ShapeKit::coinRim() {
  const float f = kCoinFaceHalf, r = kCoinRimHalf;
  // Starts level with the face at radius 0.76, just inside the face's edge at 0.77, so no gap
  // shows between them.
  return lathe({{-f, 0.76f}, {-r, 0.82f}, {-r, 0.95f}, {-r + 0.03f, 1.0f}, {r - 0.03f, 1.0f}, {r, 0.95f}, {r, 0.82f},
                {f, 0.76f}},
               16, true);
}

std::shared_ptr<engine::Mesh> ShapeKit::coinFace() {
  const float f = kCoinFaceHalf;
  // Uses the rim's 16 segments, so the facets of both line up.
  return lathe({{-f, 0.0f}, {-f, 0.77f}, {f, 0.77f}, {f, 0.0f}}, 16, true);
}

std::shared_ptr<engine::Mesh> ShapeKit::coinStar() {
  std::vector<content::ProfilePoint> star;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up and steps by 36 degrees, even steps being tips and odd ones notches.
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
    const float radius = i % 2 == 0 ? 0.58f : 0.25f;
    // Lowered by 0.02 because the top tip reaches further than the lower two: the star then spans
    // about 0.56 up and 0.49 down. Its half thickness lies between the face's and the rim's, so it
    // stands proud of the face but below the rim.
    star.push_back({radius * std::cos(a), radius * std::sin(a) - 0.02f, kCoinStarHalf});
  }
  return content::ModelKit::slab(star);
}

}  // namespace models
