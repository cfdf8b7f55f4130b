#include "models/PickupBuilder.h"

#include <string>
#include <vector>

#include "content/Look.h"
#include "content/MeshKit.h"
#include "content/ModelKit.h"
#include "models/ShapeKit.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace models {

namespace {

using content::Look;
using content::MeshKit;
using content::ModelKit;
using engine::Vec3;

constexpr float kCoinRadius = 0.45f;
constexpr float kMagnetSpan = 0.3f;  // from the magnet's middle to each leg

// How each shines is the game's shine table's, by its name.
std::shared_ptr<engine::Material> finish(const std::string& name, const engine::Vec4& colour, bool emissive = false) {
  return Look::material(name, colour, nullptr, emissive);
}

// The open frame of a pickup box, so what it gives shows through: twelve bars round a cube.
std::shared_ptr<engine::Mesh> cageMesh() {
  MeshKit kit;
  constexpr float h = 0.6f, bar = 0.09f;
  for (int axis = 0; axis < 3; ++axis)
    for (const float a : {-1.0f, 1.0f})
      for (const float b : {-1.0f, 1.0f}) {
        Vec3 lo(0.0f), hi(0.0f);
        lo[axis] = -h - bar * 0.5f;
        hi[axis] = h + bar * 0.5f;
        lo[(axis + 1) % 3] = a * h - bar * 0.5f;
        hi[(axis + 1) % 3] = a * h + bar * 0.5f;
        lo[(axis + 2) % 3] = b * h - bar * 0.5f;
        hi[(axis + 2) % 3] = b * h + bar * 0.5f;
        kit.box(lo, hi);
      }
  return kit.build();
}

// A flame seen from the side (z across, y up): a tongue of fire with two flickers.
std::vector<content::ProfilePoint> flame(float scale, float drop, float halfWidth) {
  const float points[][2] = {{0.0f, -0.42f}, {0.22f, -0.34f}, {0.31f, -0.14f}, {0.26f, 0.08f}, {0.3f, 0.3f},
                             {0.13f, 0.16f}, {0.06f, 0.46f}, {-0.06f, 0.2f}, {-0.2f, 0.34f}, {-0.21f, 0.1f},
                             {-0.31f, -0.12f}, {-0.22f, -0.34f}};
  std::vector<content::ProfilePoint> outline;
  for (const auto& p : points) outline.push_back({p[0] * scale, p[1] * scale - drop, halfWidth});
  return outline;
}

// Two flames crossed, so the booster reads from any side as the box turns.
std::shared_ptr<engine::Mesh> flameMesh(float scale, float drop, float halfWidth) {
  MeshKit kit;
  const auto side = ModelKit::slab(flame(scale, drop, halfWidth));
  kit.add(*side, MeshKit::at(Vec3(0.0f)));
  kit.add(*side, MeshKit::at(Vec3(0.0f), {0.0f, 90.0f, 0.0f}));
  return kit.build();
}

// A horseshoe magnet standing in the x-y plane, poles down.
std::vector<Vec3> horseshoe(float legBottom) {
  std::vector<Vec3> path{{-kMagnetSpan, legBottom, 0.0f}};
  for (const Vec3& p : ShapeKit::arc({0.0f, 0.12f, 0.0f}, kMagnetSpan, 180.0f, 0.0f, 9)) path.push_back(p);
  path.push_back({kMagnetSpan, legBottom, 0.0f});
  return path;
}

}  // namespace

void PickupBuilder::buildCoin(engine::World& world, engine::Transform& parent) {
  // The rim and the star glow, so a coin reads in the dark; the face between them is lit and
  // polished, so it glints as the coin turns.
  const engine::Quat facingTheRoad = engine::quatFromEuler({0.0f, 90.0f, 0.0f});  // its axis from x to z
  ModelKit::part(world, parent, "Disc", ShapeKit::coinRim(), finish("Pickup/Goldrim", Look::rgb(255, 196, 40), true),
                 Vec3(0.0f), facingTheRoad, Vec3(kCoinRadius));
  ModelKit::part(world, parent, "Face", ShapeKit::coinFace(), finish("Pickup/Gold", Look::rgb(255, 184, 30)),
                 Vec3(0.0f), facingTheRoad, Vec3(kCoinRadius));
  ModelKit::part(world, parent, "Star", ShapeKit::coinStar(),
                 finish("Pickup/Goldstar", Look::rgb(255, 230, 120), true), Vec3(0.0f), facingTheRoad,
                 Vec3(kCoinRadius));
}

void PickupBuilder::buildBox(engine::World& world, engine::Transform& parent) {
  const auto cage = cageMesh();
  engine::GameObject& booster = ModelKit::node(world, parent, "Boosterlook", Vec3(0.0f));
  ModelKit::part(world, booster.transform(), "Cage", cage, finish("Pickup/Boostercage", Look::rgb(30, 120, 230)),
                 Vec3(0.0f));
  ModelKit::part(world, booster.transform(), "Flame", flameMesh(1.3f, 0.0f, 0.06f),
                 finish("Pickup/Flame", Look::rgb(255, 110, 20), true), Vec3(0.0f));
  ModelKit::part(world, booster.transform(), "Flame core", flameMesh(0.72f, 0.16f, 0.09f),
                 finish("Pickup/Flamecore", Look::rgb(255, 232, 90), true), Vec3(0.0f));

  engine::GameObject& magnet = ModelKit::node(world, parent, "Magnetlook", Vec3(0.0f));
  ModelKit::part(world, magnet.transform(), "Cage", cage, finish("Pickup/Magnetcage", Look::rgb(235, 235, 240)),
                 Vec3(0.0f));
  ModelKit::part(world, magnet.transform(), "Horseshoe", ShapeKit::bar(horseshoe(-0.28f), engine::kForward, 0.21f, 0.26f),
                 finish("Pickup/Magnet", Look::rgb(225, 30, 30)), Vec3(0.0f));
  MeshKit poles;
  for (const float side : {-1.0f, 1.0f})
    poles.box({side * kMagnetSpan - 0.105f, -0.48f, -0.13f}, {side * kMagnetSpan + 0.105f, -0.28f, 0.13f});
  ModelKit::part(world, magnet.transform(), "Poles", poles.build(), finish("Pickup/Poles", Look::rgb(225, 228, 235)),
                 Vec3(0.0f));
}

}  // namespace models
