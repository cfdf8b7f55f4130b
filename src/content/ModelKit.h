#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
class World;
}  // namespace engine

namespace content {

// A corner of a side profile: z along the model, y up, and the half width across (x) there.
struct ProfilePoint {
  float z = 0.0f;
  float y = 0.0f;
  float halfWidth = 0.1f;
};

// Builds low-poly models out of parts. Parts are placed in the model's own space: a template
// builds its objects at the origin, unrotated, so world poses given while building are model
// poses, whatever chain of (unscaled) parents a part hangs from.
class ModelKit {
 public:
  // An authored 0xRRGGBB colour, opaque.
  static engine::Vec4 colour(std::uint32_t rgb);
  // A solid seen from the side: a simple polygon in z-y (either winding), each corner pushed
  // out to its own half width on both sides, so tanks bulge and tails taper. Flat shaded.
  static std::shared_ptr<engine::Mesh> slab(const std::vector<ProfilePoint>& profile);
  // Triangles covering a simple polygon given counter-clockwise (ear clipping), as corner
  // indices; what slab() closes its sides with.
  static std::vector<std::array<std::size_t, 3>> triangulate(const std::vector<engine::Vec2>& polygon);
  // The corners of a ring sector around (z, y) from `fromDegrees` to `toDegrees` (0 points
  // along +z, 90 straight up), outer edge then inner: a mudguard's side profile.
  static std::vector<ProfilePoint> arc(float z, float y, float inner, float outer, float fromDegrees,
                                       float toDegrees, float halfWidth, int steps = 6);

  // Shared unit shapes, scaled per part: a cylinder of radius 1 and height 1 along y (coarse
  // for rods, finer for wheels), a 1 x 1 x 1 box and a sphere of radius 1.
  static std::shared_ptr<engine::Mesh> rodMesh();
  static std::shared_ptr<engine::Mesh> wheelMesh();
  static std::shared_ptr<engine::Mesh> boxMesh();
  static std::shared_ptr<engine::Mesh> ballMesh();

  // An empty object under `parent` at a model-space position.
  static engine::GameObject& node(engine::World& world, engine::Transform& parent, std::string name,
                                  const engine::Vec3& at, const engine::Quat& rotation = engine::Quat(1, 0, 0, 0));
  // A drawn part under `parent`.
  static engine::GameObject& part(engine::World& world, engine::Transform& parent, std::string name,
                                  std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                  const engine::Vec3& at, const engine::Quat& rotation = engine::Quat(1, 0, 0, 0),
                                  const engine::Vec3& scale = engine::Vec3(1.0f));
  // A cylinder of `radius` from `a` to `b`.
  static engine::GameObject& rod(engine::World& world, engine::Transform& parent, std::string name,
                                 const engine::Vec3& a, const engine::Vec3& b, float radius,
                                 std::shared_ptr<engine::Material> material);
  // A box of `size` centred at `centre`, turned by Euler degrees.
  static engine::GameObject& block(engine::World& world, engine::Transform& parent, std::string name,
                                   const engine::Vec3& centre, const engine::Vec3& size,
                                   std::shared_ptr<engine::Material> material,
                                   const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));
};

}  // namespace content
