/*
 * Gathers one road piece's scenery into a mesh kit per stretch and material name, then turns each
 * kit into a single rendered object. Strips, boxes and placed meshes all go through gathered(),
 * which picks the kit by z, and their vertices stay in the piece's own coordinates. Gathered
 * geometry becomes objects in finish(), so that call belongs after the last addition. place()
 * bypasses the kits and creates its object at once.
 */
#include "content/Scenery.h"

#include <algorithm>

#include "content/FarDetail.h"
#include "content/Look.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {

float Scenery::Random::range(float lo, float hi) {
  // xorshift32: small, fast and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so unit runs from 0 up to but not including 1. A zero
  // state shifts to zero again and would return lo for good.
  const float unit = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * unit;
}

// Gives 0 to n - 1. An n of 0 would yield -1, so n must be at least 1.
int Scenery::Random::below(int n) {
  return std::min(n - 1, static_cast<int>(range(0.0f, static_cast<float>(n))));
}

Scenery::Scenery(engine::World& world, engine::GameObject& piece, std::uint32_t seed)
    : world_(world), piece_(piece), random_(seed) {}

MeshKit& Scenery::kit(const std::shared_ptr<engine::Material>& material, float z) { return gathered(material, z).kit; }

Scenery::Gathered& Scenery::gathered(const std::shared_ptr<engine::Material>& material, float z) {
  // A z before the piece falls into the first stretch, one past its end into the last.
  const int stretch = std::clamp(static_cast<int>(z / kStretch), 0, static_cast<int>(kPieceLength / kStretch) - 1);
  // Materials are told apart by name alone: two sharing a name share a kit, drawn with the one
  // passed last.
  Gathered& g = kits_[Key{stretch, material->name()}];
  g.material = material;
  return g;
}

void Scenery::strip(const std::shared_ptr<engine::Material>& material, const std::vector<engine::Vec2>& profile,
                    const engine::Vec2& uvTile, bool bothSides) {
  std::vector<engine::Vec2> mirrored;
  // Negating x alone would turn the strip's face over; walking the profile backwards as well keeps
  // it facing the same way.
  for (auto it = profile.rbegin(); it != profile.rend(); ++it) mirrored.emplace_back(-it->x, it->y);
  constexpr int kSlices = static_cast<int>(kStretch / 10.0f);
  // The first stretch starts a little before the piece, like the road (see RoadPiece).
  for (float z = 0.0f; z < kPieceLength; z += kStretch) {
    const float from = z > 0.0f ? z : -kApron;
    const int slices = kSlices + (z > 0.0f ? 0 : static_cast<int>(kApron / 10.0f));
    Gathered& g = gathered(material, z);
    // The flag covers the whole kit, so other shapes of this material in the stretch keep full
    // detail too.
    g.ground = true;
    g.kit.ribbon(profile, from, z + kStretch, slices, uvTile);
    if (bothSides) g.kit.ribbon(mirrored, from, z + kStretch, slices, uvTile);
  }
}

void Scenery::add(const std::shared_ptr<engine::Material>& material, const engine::Mesh& mesh,
                  const engine::Mat4& placement) {
  // The placement's origin picks the stretch, and the mesh goes there whole even where it reaches
  // into the next.
  kit(material, placement[3].z).add(mesh, placement);
}

void Scenery::box(const std::shared_ptr<engine::Material>& material, const engine::Vec3& min,
                  const engine::Vec3& max, const engine::Vec2& uvTile) {
  kit(material, (min.z + max.z) * 0.5f).box(min, max, uvTile);
}

const engine::Mesh& Scenery::cylinder() {
  static const auto mesh = Look::mesh("Kit/Cylinder", [] { return engine::Primitives::cylinder(1.0f, 1.0f, 8); });
  return *mesh;
}

const engine::Mesh& Scenery::sphere() {
  static const auto mesh = Look::mesh("Kit/Sphere", [] { return engine::Primitives::sphere(1.0f, 6, 9); });
  return *mesh;
}

const engine::Mesh& Scenery::cube() {
  static const auto mesh = Look::mesh("Kit/Cube", [] { return engine::Primitives::box(engine::Vec3(1.0f)); });
  return *mesh;
}

const engine::Mesh& Scenery::prism() {
  static const auto mesh = Look::mesh("Kit/Prism", [] {
    // Ridge along z at the top, eaves at x = ±0.5 on y = 0.
    MeshKit kit;
    const float h = 0.5f;
    const engine::Vec3 ridgeBack{0, 1, -h}, ridgeFront{0, 1, h};
    // From the right eave to the ridge the slope runs (-0.5, 1); the normal (1, 0.5) is square to
    // it, as -0.5 + 0.5 = 0.
    for (const float side : {-1.0f, 1.0f})
      kit.face({{side * h, 0, -h}, {side * h, 0, h}, ridgeFront, ridgeBack}, glm::normalize(engine::Vec3(side, 0.5f, 0)));
    for (const float end : {-1.0f, 1.0f})
      kit.face({{-h, 0, end * h}, {h, 0, end * h}, {0, 1, end * h}}, {0, 0, end});
    return kit.build();
  });
  return *mesh;
}

void Scenery::place(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                    std::shared_ptr<engine::Material> material, const engine::Vec3& at) {
  engine::GameObject& o = world_.createObject(name, &piece_.transform());
  o.transform().setLocalPosition(at);
  o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

void Scenery::finish() {
  for (auto& [key, gathered] : kits_) {
    // Merely asking for a kit creates its entry, so some may hold no geometry.
    if (gathered.kit.empty()) continue;
    auto mesh = gathered.kit.build();
    // Ground has few triangles, and coarse copies of two strips side by side would part at
    // their seam far away and let the sky through.
    if (!gathered.ground) FarDetail::give(*mesh);
    // The camera rides through each stretch: what lies behind it is left undrawn.
    FarDetail::split(*mesh);
    place(gathered.material->name() + " " + std::to_string(key.stretch), std::move(mesh), gathered.material,
          engine::Vec3(0.0f));
  }
  kits_.clear();
}

}  // namespace content
